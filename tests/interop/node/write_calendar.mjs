// Writes a calendar with the published ical.js serializer: one event in New York's zone with a
// 300-character description of accented and CJK letters, folded the way ical.js folds.
import { writeFileSync } from 'node:fs';
import ICAL from 'ical.js';

const calendar = new ICAL.Component(['vcalendar', [], []]);
calendar.updatePropertyWithValue('prodid', '-//ical.js writer check//EN');
calendar.updatePropertyWithValue('version', '2.0');

const event = new ICAL.Component('vevent');
event.updatePropertyWithValue('uid', 'written-by-icaljs-1');
event.updatePropertyWithValue('summary', 'Réunion planning');
const at = (hour) => {
  const time = ICAL.Time.fromData({ year: 2025, month: 3, day: 3, hour, minute: 0, second: 0 });
  const property = new ICAL.Property(hour === 9 ? 'dtstart' : 'dtend');
  property.setParameter('tzid', 'America/New_York');
  property.setValue(time);
  return property;
};
event.addProperty(at(9));
event.addProperty(at(10));
event.updatePropertyWithValue('description', 'é'.repeat(100) + '日本語'.repeat(50) + 'ß'.repeat(50));
calendar.addSubcomponent(event);

writeFileSync(process.argv[2], calendar.toString());
