// Drives the planner's tool server as an agent would, with the published MCP client library:
// reads the endpoint file named on the command line, connects with its bearer token, lists the
// tools, creates a task and reads it back. Prints one JSON object with what it saw.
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
}));
