// Drives the planner's tool server as an agent would, with the published MCP client library:
// reads the endpoint file named on the command line, connects with its bearer token, lists the
// tools, creates a task and reads it back, drops a marker and lists it, and schedules a task from
// the tray. Prints one JSON object with what it saw.
import { readFileSync } from "node:fs";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

const endpoint = JSON.parse(readFileSync(process.argv[2], "utf8"));
const transport = new StreamableHTTPClientTransport(new URL(endpoint.url), {
  requestInit: { headers: { Authorization: `Bearer ${endpoint.token}` } },
});
const client = new Client({ name: "nolvex-client-check", version: "1.0.0" });
await client.connect(transport);

const textOf = (result) => result.content.filter((c) => c.type === "text").map((c) => c.text).join("\n");
const { tools } = await client.listTools();
const created = await client.callTool({
  name: "create_task",
  arguments: { title: "Water the plants", start: "2025-06-10T14:00:00", end: "2025-06-10T14:30:00" },
});
const id = /\[([^\]]+)\]\s*$/.exec(textOf(created))?.[1];
const fetched = await client.callTool({ name: "get_task", arguments: { id } });
const marker = await client.callTool({
  name: "add_marker",
  arguments: { time: "2026-03-05T09:00:00", label: "Dentist" },
});
const markers = await client.callTool({
  name: "list_markers",
  arguments: { from: "2026-03-05", to: "2026-03-06" },
});
const tray = await client.callTool({ name: "create_task", arguments: { title: "Call the bank" } });
const trayId = /\[([^\]]+)\]\s*$/.exec(textOf(tray))?.[1];
const scheduled = await client.callTool({
  name: "schedule_task",
  arguments: { id: trayId, start: "2026-03-05T11:00:00", durationMinutes: 30 },
});
const server = client.getServerVersion();
await client.close();

process.stdout.write(JSON.stringify({
  server,
  tools: tools.map((t) => t.name),
  created: textOf(created),
  createdIsError: created.isError === true,
  id,
  fetched: textOf(fetched),
  fetchedIsError: fetched.isError === true,
  marker: textOf(marker),
  markers: textOf(markers),
  trayId,
  scheduled: textOf(scheduled),
  scheduledIsError: scheduled.isError === true,
}));
