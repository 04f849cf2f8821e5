// Reads an iCalendar file with the published ical.js parser and prints what it found as JSON:
// each event's UID, summary, description and start and end as wall-clock digits with their zone.
import { readFileSync } from 'node:fs';
import ICAL from 'ical.js';

const wallClock = (time) => ({
  digits: [time.year, time.month, time.day, time.hour, time.minute, time.second],
  zone: time.zone ? time.zone.tzid : null,
  isDate: time.isDate,
});

const text = readFileSync(process.argv[2], 'utf8');
const calendar = new ICAL.Component(ICAL.parse(text));
const events = calendar.getAllSubcomponents('vevent').map((component) => {
  const event = new ICAL.Event(component);
  return {
    uid: event.uid,
    summary: event.summary,
    description: event.description ?? null,
    stamp: component.getFirstPropertyValue('dtstamp').toString(),
    start: wallClock(event.startDate),
    end: wallClock(event.endDate),
  };
});
process.stdout.write(JSON.stringify({ version: calendar.getFirstPropertyValue('version'), events }));
