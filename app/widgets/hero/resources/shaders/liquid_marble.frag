// Liquid marble: a plane bent by four sine waves that drift with time × speed, read as dark
// ink with pale veins. MarbleFormula.cpp computes the same picture on the CPU; change both.
#ifdef GL_ES
precision highp float;
#endif

uniform float uWidth;
uniform float uHeight;
uniform float uTime;
uniform float uSpeed;
uniform float uMono;

void main() {
  vec2 frag = vec2(gl_FragCoord.x, uHeight - gl_FragCoord.y);
  vec2 p = 2.5 * (frag - 0.5 * vec2(uWidth, uHeight)) / uHeight;
  float t = 0.15 * uTime * uSpeed;
  for (int i = 1; i < 5; i++) {
    float n = float(i);
    p.x += 0.55 / n * sin(1.7 * n * p.y + t + 1.3 * n);
    p.y += 0.55 / n * cos(1.3 * n * p.x - t + 0.7 * n);
  }
  float v = 0.5 + 0.5 * sin(2.0 * p.x + 1.2 * p.y);
  float w = 0.5 + 0.5 * cos(1.6 * p.y - 0.8 * p.x);
  vec3 c = mix(vec3(0.02, 0.03, 0.09), vec3(0.17, 0.11, 0.40), v);
  c = mix(c, vec3(0.09, 0.34, 0.50), 0.6 * w * w);
  c += vec3(0.32, 0.30, 0.36) * pow(v, 12.0);
  if (uMono > 0.5) c = vec3(dot(c, vec3(0.299, 0.587, 0.114)) * 1.6);
  gl_FragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
