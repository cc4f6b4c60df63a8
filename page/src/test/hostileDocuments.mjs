// The one table of hostile documents: what an older build, a hand edit or another program may
// have written into a profile's two documents. The page's view tests and the end-to-end tests
// both open each of them in every view that it feeds, check that the frame stays and that the
// visible records are right, and make one ordinary edit after which every record of the
// document that the edit did not touch must be on disk byte for byte as before.
//
// Each entry: name; finance and transactions, the two documents' contents; shows, what the
// views show of them:
//   accounts: the names in the visible table of "Konton", in order
//   hiddenAccounts: how many accounts the hidden table of "Konton" holds
//   overviewRows: how many rows the overview table has
//   netWorth: the amount of the card "Nettoförmögenhet", in kronor
//   transactions: the descriptions of the month's rows in "Transaktioner" (of the account
//     "bank", which the view selects), as the table sorts them by date (newest first)
// Names and descriptions are compared by their first 40 characters.
//   income, expense: the totals of the month's summary, in kronor

// month: the month the transactions view opens on, as 2025-03; longText: the length of the
// very long texts (the end-to-end tests use megabytes, the page's tests less).
export function hostileDocuments(month, longText = 20_000) {
  const day = (dd) => `${month}-${dd}`;
  const bank = { id: 'bank', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0 };
  const loan = { id: 'loan', name: 'Bolån', type: 'liability', order: 0 };
  const food = { id: 'cat-mat', name: 'Mat', type: 'expense' };
  const good = (id, dd, description, amount, extra = {}) => ({
    id,
    date: day(dd),
    amount,
    description,
    accountId: 'bank',
    ...extra,
  });
  const snapshot = (id, date, amounts) => ({
    id,
    date,
    balances: Object.entries(amounts).map(([accountId, amount]) => ({ accountId, amount })),
  });
  const newest = snapshot('s-new', day('05'), { bank: 1000, loan: 400 });

  return [
    {
      name: 'snapshots without balances, with balances of another type, null and other entries',
      finance: {
        accounts: [bank, loan],
        balances: [],
        snapshots: [
          newest,
          { id: 's-none', date: '2001-02-05' },
          null,
          7,
          'snapshot',
          [],
          { id: 's-text', date: '2001-01-05', balances: 'many' },
          { id: 's-nulls', date: '2000-12-05', balances: [null, 3, { accountId: 'bank', amount: 50 }] },
        ],
      },
      transactions: { transactions: [good('t1', '02', 'ICA Maxi', -120)], categories: [food] },
      shows: {
        accounts: ['Lönekonto', 'Bolån'],
        hiddenAccounts: 0,
        overviewRows: 4,
        netWorth: 600,
        transactions: ['ICA Maxi'],
        income: 0,
        expense: 120,
      },
    },
    {
      name: 'transactions with null, missing and wrongly typed fields, and null entries',
      finance: { accounts: [bank], balances: [], snapshots: [snapshot('s1', day('05'), { bank: 10 })] },
      transactions: {
        transactions: [
          good('t-ok', '09', 'Coop Konsum', -200, { categoryId: 'cat-mat' }),
          good('t-ok2', '08', 'Coop Konsum', -100, { categoryId: 'cat-mat' }),
          good('t-suggest', '07', 'Coop Konsum', -50),
          { id: 't-nodate', date: null, amount: -1, description: 'Utan datum', accountId: 'bank' },
          { id: 't-nodesc', date: day('06'), amount: -30, accountId: 'bank' },
          { id: 't-textamount', date: day('05'), amount: '100', description: 'Belopp som text', accountId: 'bank' },
          { id: 't-nullamount', date: day('04'), amount: null, description: 'Inget belopp', accountId: 'bank' },
          { id: 't-types', date: day('03'), amount: -5, description: { text: 'x' }, accountId: 5, categoryId: 7 },
          { id: 't-transfer', date: day('02'), amount: 70, description: 'Markerad med text', accountId: 'bank', isTransfer: 'yes' },
          { date: day('01'), amount: -9, description: 'Utan id', accountId: 'bank' },
          null,
          42,
          'transaktion',
        ],
        categories: [food, null, { id: 5, name: null, type: 'other' }, 'kategori'],
      },
      shows: {
        accounts: ['Lönekonto'],
        hiddenAccounts: 0,
        overviewRows: 1,
        netWorth: 10,
        transactions: [
          'Coop Konsum',
          'Coop Konsum',
          'Coop Konsum',
          '',
          'Belopp som text',
          'Inget belopp',
          'Markerad med text',
          'Utan id',
        ],
        income: 70,
        expense: 389,
      },
    },
    {
      name: 'accounts without ids, with a shared id and with fields of other types',
      finance: {
        accounts: [
          bank,
          { name: 'Sparkonto A', type: 'asset', subtype: 'cash' },
          { name: 'Sparkonto B', type: 'asset', subtype: 'cash' },
          { id: '', name: 'Tomt id', type: 'asset', subtype: 'equity', order: 5 },
          { id: 'twin', name: 'Tvilling 1', type: 'liability' },
          { id: 'twin', name: 'Tvilling 2', type: 'liability' },
          { id: 'odd', name: 12, type: 'asset', subtype: 3, order: '2', hidden: 'yes' },
          { id: 'alien', name: 'Okänd typ', type: 'crypto' },
          null,
          'konto',
        ],
        balances: [null, { accountId: 'bank', amount: 1 }],
        snapshots: [snapshot('s1', day('05'), { bank: 100, twin: 30, odd: 5 })],
      },
      transactions: { transactions: [good('t1', '02', 'Lön', 25000)], categories: [] },
      shows: {
        accounts: ['Lönekonto', 'Sparkonto A', 'Sparkonto B', '', 'Tomt id', 'Tvilling 1', 'Tvilling 2'],
        hiddenAccounts: 0,
        overviewRows: 1,
        netWorth: 75,
        transactions: ['Lön'],
        income: 25000,
        expense: 0,
      },
    },
    {
      name: 'members of the content and keys of records that the page does not know',
      finance: {
        accounts: [{ ...bank, color: 'grön', bank: { clearing: '8327' } }, loan],
        balances: [],
        snapshots: [{ ...newest, note: 'kontrollerad', balances: [{ accountId: 'bank', amount: 1000, currency: 'SEK' }] }],
        notes: { text: 'Anteckningar från ett annat program', tags: ['a', 'b'] },
        budget: [{ month, limit: 5000 }],
      },
      transactions: {
        transactions: [good('t1', '02', 'Hyra', -8000, { tags: ['boende'], receipt: null })],
        categories: [{ ...food, icon: '🍎' }],
        rules: { 'ICA.*': 'cat-mat' },
      },
      shows: {
        accounts: ['Lönekonto', 'Bolån'],
        hiddenAccounts: 0,
        overviewRows: 1,
        netWorth: 1000,
        transactions: ['Hyra'],
        income: 0,
        expense: 8000,
      },
    },
    {
      name: 'very long texts in descriptions, names and dates',
      finance: {
        accounts: [bank, { id: 'long', name: 'K'.repeat(longText), type: 'asset', subtype: 'cash', order: 1 }],
        balances: [],
        snapshots: [newest, snapshot('s-long', `2001-01-05${'x'.repeat(longText)}`, { bank: 1 })],
      },
      transactions: {
        transactions: [
          good('t-long1', '03', `Lång ${'a'.repeat(longText)}`, -10),
          good('t-long2', '02', `Lång ${'b '.repeat(longText / 2)}`, -20, { categoryId: 'cat-long' }),
        ],
        categories: [{ id: 'cat-long', name: 'C'.repeat(longText), type: 'expense' }],
      },
      shows: {
        accounts: ['Lönekonto', 'K'.repeat(40)],
        hiddenAccounts: 0,
        overviewRows: 2,
        netWorth: 1000,
        transactions: [`Lång ${'a'.repeat(35)}`, `Lång ${'b '.repeat(17)}b`],
        income: 0,
        expense: 30,
      },
    },
    {
      name: 'huge, negative and non-finite-summing amounts, and numbers as texts',
      finance: {
        accounts: [bank, loan, { id: 'fund', name: 'Fond', type: 'asset', subtype: 'equity', order: 1, hidden: true }],
        balances: [],
        snapshots: [
          snapshot('s-huge', day('05'), { bank: 1e308, fund: 1e308, loan: -1e308 }),
          snapshot('s-neg', '2001-02-05', { bank: -500, loan: -250 }),
          { id: 's-text', date: '2001-01-05', balances: [{ accountId: 'bank', amount: '100' }, { accountId: 'loan' }] },
        ],
      },
      transactions: {
        transactions: [
          good('t-big', '04', 'Stor', 1e308),
          good('t-big2', '03', 'Större', 1e308),
          good('t-neg', '02', 'Negativ', -0.5),
          good('t-text', '01', 'Text', '-100'),
        ],
        categories: [],
      },
      shows: {
        accounts: ['Lönekonto', 'Bolån'],
        hiddenAccounts: 1,
        overviewRows: 3,
        netWorth: Infinity,
        transactions: ['Stor', 'Större', 'Negativ', 'Text'],
        income: Infinity,
        expense: 0.5,
      },
    },
    {
      name: 'wrong types in every field',
      finance: {
        accounts: [bank, { id: 7, name: ['x'], type: null, subtype: {}, order: {}, hidden: 1 }],
        balances: [{ accountId: 5 }, 'entry'],
        snapshots: [
          { id: 5, date: 20250305, balances: { bank: 5 } },
          { id: 's-ok', date: day('05'), balances: [{ accountId: 5, amount: 5 }, { accountId: 'bank', amount: [1] }] },
        ],
      },
      transactions: {
        transactions: [
          { id: 1, date: [day('01')], amount: {}, description: 5, accountId: null, categoryId: [], isTransfer: 1 },
          { id: 't-ok', date: day('02'), amount: -1, description: 'Rätt', accountId: 'bank', categoryId: 5 },
        ],
        categories: [{ id: 'cat-x', name: 5, type: 5 }],
      },
      shows: {
        accounts: ['Lönekonto'],
        hiddenAccounts: 0,
        overviewRows: 2,
        netWorth: 0,
        transactions: ['Rätt'],
        income: 0,
        expense: 1,
      },
    },
  ];
}

// The texts that must never reach the screen.
export const NEVER_SHOWN = ['NaN', 'undefined', 'null', '[object Object]'];

// How the page writes a document: the envelope, two-space JSON.
export function documentText(content) {
  return JSON.stringify({ version: 1, data: content }, null, 2);
}

const LISTS = ['accounts', 'balances', 'snapshots', 'transactions', 'categories'];

// The text of each entry of the content's lists, and of each other member, as it stands in
// documentText(content): what must stand in the stored text, byte for byte, after an edit that
// did not touch it.
export function untouchedTexts(content) {
  const texts = [];
  for (const [key, value] of Object.entries(content)) {
    if (LISTS.includes(key) && Array.isArray(value)) {
      for (const entry of value) texts.push(JSON.stringify(entry, null, 2).replaceAll('\n', '\n      '));
    } else if (key !== 'accounts') {
      texts.push(`"${key}": ${JSON.stringify(value, null, 2).replaceAll('\n', '\n    ')}`);
    }
  }
  return texts;
}

// The untouched texts of the content missing from a stored text; none when the edit kept all.
export function lostTexts(content, storedText) {
  return untouchedTexts(content).filter((text) => !storedText.includes(text));
}
