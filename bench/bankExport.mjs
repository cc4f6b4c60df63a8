// Generated bank exports for the page benchmarks: Swedish-looking everyday rows (card
// purchases, bills, incomes, Swish), the export text a bank gives for them, and the stored
// transactions they become. Seeded, so every run sees the same data.

import { seededRandom } from './seededRandom.mjs';

export const { next, pick } = seededRandom(20240131);

const PLACES = ['Stockholm', 'Göteborg', 'Malmö', 'Uppsala', 'Solna', 'Västerås', 'Örebro', 'Linköping', 'Sundbyberg', 'Nacka'];
const SHOPS = [
  ['ICA MAXI', 'cat-mat'], ['ICA NÄRA', 'cat-mat'], ['MATBUTIKEN', 'cat-mat'], ['LIVSMEDELSHALLEN', 'cat-mat'], ['SALUHALLEN', 'cat-mat'],
  ['BAGERIET', 'cat-mat'], ['VINBUTIKEN', 'cat-noje'], ['KIOSKEN', 'cat-noje'], ['BIOGRAFEN', 'cat-noje'],
  ['RESEKORTET', 'cat-transport'], ['BENSINMACKEN', 'cat-transport'], ['LADDSTATIONEN', 'cat-transport'], ['TÅGRESOR', 'cat-transport'],
  ['APOTEKET', 'cat-halsa'], ['VÅRDCENTRALEN', 'cat-halsa'], ['VARUHUSET CITY', 'cat-klader'], ['KLÄDHUSET', 'cat-klader'],
  ['SKOAFFÄREN', 'cat-klader'], ['BYGGVARUHUSET', 'cat-boende'], ['MÖBELVARUHUSET', 'cat-boende'],
];
const BILLS = [
  ['Bostadsrättsföreningen Solrosen', 'cat-boende', -4850], ['Elbolaget Norr', 'cat-boende', -780], ['Bredband Öst', 'cat-boende', -399],
  ['Hemförsäkring Trygg', 'cat-boende', -189], ['Musiktjänsten', 'cat-noje', -119], ['Filmtjänsten Play', 'cat-noje', -139],
];
const INCOMES = [['LÖN Arbetsgivaren', 'cat-lon', 32500], ['Barnbidrag', 'cat-bidrag', 1250], ['Ränta sparkonto', 'cat-ranta', 42]];
export const NAMES = ['Anna', 'Erik', 'Maria', 'Lars', 'Karin', 'Johan', 'Sara', 'Nils', 'Elin', 'Olof'];
export const SURNAMES = ['Andersson', 'Johansson', 'Karlsson', 'Nilsson', 'Eriksson', 'Larsson', 'Olsson', 'Persson', 'Svensson', 'Gustafsson'];

// One everyday bank line: card purchases with a date stamp, bills, incomes, Swish payments.
export function everydayRow(date) {
  const kind = next();
  if (kind < 0.7) {
    const [shop, category] = pick(SHOPS);
    const stamp = date.slice(2).replaceAll('-', '');
    return { date, description: `Kortköp ${stamp} ${shop} ${pick(PLACES)}`, amount: -Math.round(next() * 150000) / 100, category };
  }
  if (kind < 0.85) {
    const [payee, category, amount] = pick(BILLS);
    return { date, description: `Betalning ${payee}`, amount, category };
  }
  if (kind < 0.93) {
    const [payer, category, amount] = pick(INCOMES);
    return { date, description: payer, amount, category };
  }
  const amount = Math.round((next() - 0.6) * 1000);
  return { date, description: `Swish ${amount < 0 ? 'till' : 'från'} ${pick(NAMES)} ${pick(SURNAMES)}`, amount, category: amount < 0 ? 'cat-noje' : 'cat-aterbetalning' };
}

export function dateOfDay(day) {
  return new Date(Date.UTC(2021, 0, 1) + day * 86400000).toISOString().slice(0, 10);
}

// Rows spread over about three years, oldest first as a bank lists them.
export function rows(count, makeRow) {
  return Array.from({ length: count }, (_, i) => makeRow(dateOfDay(Math.floor((i * 1100) / count)), i));
}

export const swedishAmount = (amount) => {
  const [whole, decimals] = Math.abs(amount).toFixed(2).split('.');
  return `${amount < 0 ? '-' : ''}${whole.replace(/\B(?=(\d{3})+$)/g, ' ')},${decimals}`;
};

export function exportText(list) {
  const lines = list.map((row, i) => `${row.date};${row.date};${5484381400 + i};${row.description};${swedishAmount(row.amount)};0,00`);
  return ['Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo', ...lines].join('\r\n');
}

export function asTransactions(list, categorizedShare) {
  return list.map((row, i) => ({
    id: `t-${i}`,
    date: row.date,
    amount: row.amount,
    description: row.description,
    accountId: 'lonekonto',
    ...(next() < categorizedShare ? { categoryId: row.category } : {}),
  }));
}
