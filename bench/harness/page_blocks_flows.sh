#!/usr/bin/env bash
# Tries the page blocks editor as a new user would, on a private X display, and checks what the
# database holds afterwards. Screenshots and the stored pages are left in OUT (default /tmp).
#   bench/harness/page_blocks_flows.sh BUILD_DIR [OUT]
# Flows:
#   slash: click into an empty text block, type "Intro", Enter, "/quo", Enter.
#   group: drag a question's header onto the placeholder of an empty group.
#   pie:   type two rows of a table, then link a pie chart to it through the toolbar handle.
#   synced: add a synced block with "/sync", choose another task's heading by typing part of it,
#          then type into the shown heading; the other task's page holds the new text.
set -u
build=${1:?usage: page_blocks_flows.sh BUILD_DIR [OUT]}
out=${2:-/tmp}
here=$(cd "$(dirname "$0")" && pwd)
shot=${SHOT:-$here/../../../shared/tools/shot}
harness=$build/bench/page_blocks_harness
failed=0

check() {  # name, record file, expected text
  if grep -qxF -- "$3" "$2"; then echo "flow $1: ok"; else
    echo "flow $1: FAILED, the page holds:"; cat "$2"; failed=1; fi
}

rm -f "$out/flow_where.txt" "$out/flow_slash.txt"
"$shot" "$out/flow_slash.png" 4 "read x y <<< \$(grep '^field 1 ' $out/flow_where.txt | cut -d' ' -f3,4);
  xdotool mousemove \$x \$y click 1; sleep 0.3; xdotool type --delay 60 Intro; xdotool key Return;
  xdotool type --delay 60 /quo; xdotool key Return; sleep 2" \
  -- "$harness" --scene blank --where "$out/flow_where.txt" --record "$out/flow_slash.txt" >/dev/null
check slash "$out/flow_slash.txt" 'text body "Intro"'
check slash "$out/flow_slash.txt" 'quote'

rm -f "$out/flow_where.txt" "$out/flow_group.txt"
"$shot" "$out/flow_group.png" 4 "read hx hy <<< \$(grep '^header 4 ' $out/flow_where.txt | cut -d' ' -f3,4);
  read px py <<< \$(grep '^placeholder 2 ' $out/flow_where.txt | cut -d' ' -f3,4);
  xdotool mousemove \$hx \$hy; sleep 0.2; xdotool mousedown 1; sleep 0.2;
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove \$((hx + (px - hx) * i / 10)) \$((hy + (py - hy) * i / 10)); sleep 0.1; done;
  sleep 0.3; xdotool mouseup 1; sleep 1.5" \
  -- "$harness" --scene groups --where "$out/flow_where.txt" --record "$out/flow_group.txt" >/dev/null
check group "$out/flow_group.txt" 'frame [question "Which venue?" body "Library"]'

rm -f "$out/flow_where.txt" "$out/flow_pie.txt"
"$shot" "$out/flow_pie.png" 4 "put() { read x y <<< \$(grep \"^cell 1 \$1 \$2 \" $out/flow_where.txt | cut -d' ' -f5,6);
    xdotool mousemove \$x \$y click 1; sleep 0.2; xdotool type --delay 50 \"\$3\"; sleep 0.2; };
  put 1 0 Apples; put 1 1 3; put 2 0 Pears; put 2 1 1; sleep 6" \
  -- "$harness" --scene fruit --where "$out/flow_where.txt" --record "$out/flow_pie.txt" \
  --link-chart 2 --link-after 8500 >/dev/null
check pie "$out/flow_pie.txt" 'table 2x3 || |Apples|3 |Pears|1'
check pie "$out/flow_pie.txt" 'chartPie bars [=0] linked'
rm -f "$out/flow_where.txt" "$out/flow_synced.txt" "$out/flow_synced.txt.other"
"$shot" "$out/flow_synced.png" 4 "at() { grep \"^\$1 \" $out/flow_where.txt | cut -d' ' -f\$2; };
  read x y <<< \$(at 'field 1' 3,4); xdotool mousemove \$x \$y click 1; sleep 0.3;
  xdotool type --delay 60 /sync; sleep 0.3; xdotool key Return; sleep 1;
  read x y <<< \$(at 'button 2' 3,4); xdotool mousemove \$x \$y click 1; sleep 1;
  xdotool type --delay 60 Launch; sleep 1;
  read x y <<< \$(at 'pick 1' 3,4); xdotool mousemove \$x \$y click 1; sleep 1;
  read x y <<< \$(at 'field 2' 3,4); xdotool mousemove \$x \$y click 1; sleep 0.3;
  xdotool key End; xdotool type --delay 60 ' now'; sleep 2" \
  -- "$harness" --scene synced --where "$out/flow_where.txt" --record "$out/flow_synced.txt" \
  >/dev/null
check synced "$out/flow_synced.txt.other" 'heading "Launch checklist now"'
exit $failed
