// Writes the prayer-time fixtures of this folder from the npm package "adhan", a calculator
// written apart from libitl, so the tests compare two independent sets of astronomy.
//
//   mkdir -p /tmp/adhanref && cd /tmp/adhanref && npm install adhan@4.4.6
//   node /path/to/tests/reminder/day/reference/make_reference.mjs /path/to/tests/reminder/day/reference
//
// Run from the folder that holds node_modules/adhan. Each city gives <key>-2026.tsv: comment
// lines with the location and method, then one line a day "YYYY-MM-DD<TAB>fajr<TAB>sunrise<TAB>
// dhuhr<TAB>asr<TAB>maghrib<TAB>isha", local 24-hour HH:MM of the city's zone.
//
// The parameters are the program's: the authorities' angles and intervals, Dhuhr a minute after
// the transit for MWL, Egyptian, Karachi and ISNA, Shafi'i Asr, nearest-minute rounding, Umm
// al-Qura's Isha 120 minutes after Maghrib in Ramadan 1447 (2026-02-18 … 2026-03-19). Where
// Fajr or Isha does not exist, both follow the twilight-angle share of the night (sunset to
// that day's sunrise), as the program's default high-latitude rule does; elsewhere they are
// the plain angle times. Asr's shadow is the noon shadow (declination at the transit) plus
// one length; adhan measures the noon shadow with the declination of 0h UTC instead, which
// moves Asr by up to a minute and a half west of Greenwich.
process.env.TZ = 'UTC';

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const adhanDir = path.join(process.cwd(), 'node_modules', 'adhan', 'lib', 'esm');
const load = async (name) => (await import(pathToFileURL(path.join(adhanDir, name)).href)).default;
const adhan = await import(pathToFileURL(path.join(adhanDir, 'Adhan.js')).href);
const SolarTime = await load('SolarTime.js');
const SolarCoordinates = await load('SolarCoordinates.js');
const Astronomical = await load('Astronomical.js');
const { Coordinates, CalculationMethod, PrayerTimes, Madhab, HighLatitudeRule, Rounding } = adhan;

const cities = [
  { key: 'makkah', lat: 21.4225, lon: 39.8262, zone: 'Asia/Riyadh', method: 'umm-al-qura' },
  { key: 'cairo', lat: 30.0444, lon: 31.2357, zone: 'Africa/Cairo', method: 'egyptian' },
  { key: 'newyork', lat: 40.7128, lon: -74.006, zone: 'America/New_York', method: 'isna' },
  { key: 'london', lat: 51.5074, lon: -0.1278, zone: 'Europe/London', method: 'mwl' },
  { key: 'karachi', lat: 24.8607, lon: 67.0011, zone: 'Asia/Karachi', method: 'karachi' },
  { key: 'delhi', lat: 28.6139, lon: 77.209, zone: 'Asia/Kolkata', method: 'karachi' },
  { key: 'tehran', lat: 35.6892, lon: 51.389, zone: 'Asia/Tehran', method: 'mwl' },
  { key: 'kuwait', lat: 29.3759, lon: 47.9774, zone: 'Asia/Kuwait', method: 'kuwait' },
  { key: 'doha', lat: 25.2854, lon: 51.531, zone: 'Asia/Qatar', method: 'qatar' },
];

const methods = {
  mwl: () => CalculationMethod.MuslimWorldLeague(),
  egyptian: () => CalculationMethod.Egyptian(),
  karachi: () => CalculationMethod.Karachi(),
  isna: () => CalculationMethod.NorthAmerica(),
  'umm-al-qura': () => CalculationMethod.UmmAlQura(),
  kuwait: () => CalculationMethod.Kuwait(),
  qatar: () => CalculationMethod.Qatar(),
};

const ramadanFirst = Date.UTC(2026, 1, 18);
const ramadanLast = Date.UTC(2026, 2, 19);

function parameters(city, day) {
  const p = methods[city.method]();
  p.madhab = Madhab.Shafi;
  p.rounding = Rounding.Nearest;
  p.highLatitudeRule = HighLatitudeRule.TwilightAngle;
  if (city.method === 'umm-al-qura' && day >= ramadanFirst && day <= ramadanLast) p.ishaInterval = 120;
  return p;
}

// Hours after 0h UTC of the day to an instant rounded to the nearest minute.
function instant(day, hours) {
  const ms = day + hours * 3600e3;
  return new Date(Math.round(ms / 60e3) * 60e3);
}

function clock(date, zone) {
  const parts = new Intl.DateTimeFormat('en-GB', { timeZone: zone, hour: '2-digit', minute: '2-digit', hourCycle: 'h23' })
    .formatToParts(date);
  const get = (t) => parts.find((x) => x.type === t).value;
  return `${get('hour')}:${get('minute')}`;
}

const outDir = process.argv[2] || '.';
for (const city of cities) {
  const coordinates = new Coordinates(city.lat, city.lon);
  const lines = [
    `# ${city.key}: latitude ${city.lat}, longitude ${city.lon}, zone ${city.zone}, method ${city.method}`,
    `# made by make_reference.mjs from adhan 4.4.6`,
  ];
  for (let day = Date.UTC(2026, 0, 1); day < Date.UTC(2027, 0, 1); day += 86400e3) {
    const date = new Date(day);
    const p = parameters(city, day);
    const t = new PrayerTimes(coordinates, date, p);
    let fajr = t.fajr;
    let isha = t.isha;
    // adhan bounds even existing twilight times by the night share; the program's rule only
    // steps in when a time is missing, so the plain angle times are taken from the sun here.
    const sun = new SolarTime(date, coordinates);
    const rawFajr = sun.hourAngle(-p.fajrAngle, false);
    const rawIsha = p.ishaInterval > 0 ? 0 : sun.hourAngle(-p.ishaAngle, true);
    if (!isNaN(rawFajr) && !isNaN(rawIsha)) {
      fajr = instant(day, rawFajr);
      if (p.ishaInterval === 0) isha = instant(day, rawIsha);
    } else {
      const night = 24 - sun.sunset + sun.sunrise;
      fajr = instant(day, sun.sunrise - (p.fajrAngle / 60) * night);
      if (p.ishaInterval === 0) isha = instant(day, sun.sunset + (p.ishaAngle / 60) * night);
    }
    const noon = new SolarCoordinates(Astronomical.julianDay(2026, date.getUTCMonth() + 1, date.getUTCDate(), sun.transit));
    const shadow = 1 + Math.tan((Math.abs(city.lat - noon.declination) * Math.PI) / 180);
    const asr = instant(day, sun.hourAngle((Math.atan(1 / shadow) * 180) / Math.PI, true));
    const iso = date.toISOString().slice(0, 10);
    const times = [fajr, t.sunrise, t.dhuhr, asr, t.maghrib, isha].map((x) => clock(x, city.zone));
    lines.push([iso, ...times].join('\t'));
  }
  fs.writeFileSync(path.join(outDir, `${city.key}-2026.tsv`), lines.join('\n') + '\n');
}
