import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import {
  bareFinanceDocumentText,
  financeDocumentText,
  readFinanceContent,
  readTransactionContent,
  transactionDocumentText,
  transactionsReplacedText,
  type StoredTransactions,
} from './documentText';
import type { Account, FinanceData, Transaction, TransactionData } from './documents';

const readFinanceDocument = (text: string) => readFinanceContent(text).data;
const readTransactionDocument = (text: string) => readTransactionContent(text).stored;

// A key the page does not know stays in the record.
const account = { id: 'a1', name: 'Lönekonto', type: 'asset', subtype: 'cash', note: 'kept' } as Account;

describe('reading a finance document', () => {
  const content = { accounts: [account], balances: [], snapshots: [{ id: 's1', date: '2025-03-05', balances: [] }] };

  it.each([
    ['bare content', JSON.stringify(content)],
    ['the envelope', JSON.stringify({ version: 1, data: content })],
    ['the envelope with data first', JSON.stringify({ data: content, version: 1 })],
  ])('reads %s as the same data, unknown record keys included', (_form, text) => {
    expect(readFinanceDocument(text)).toEqual(content);
  });

  it('reads the empty document in either form as empty lists', () => {
    const bare = '{"accounts":[],"balances":[],"snapshots":[]}';
    expect(readFinanceDocument(bare)).toEqual({ accounts: [], balances: [], snapshots: [] });
    expect(readFinanceDocument(`{"version":1,"data":${bare}}`)).toEqual(readFinanceDocument(bare));
  });

  it.each([null, false, 0, ''])('takes the parsed value itself when data is %j', (data) => {
    const text = JSON.stringify({ version: 1, data, accounts: [account] });
    expect(readFinanceDocument(text).accounts).toEqual([account]);
  });

  it.each([undefined, null, false, 0, ''])('reads a list given as %j as empty', (missing) => {
    const text = JSON.stringify({ version: 1, data: { accounts: missing, balances: missing, snapshots: missing } });
    expect(readFinanceDocument(text)).toEqual({ accounts: [], balances: [], snapshots: [] });
  });

  it('leaves out other members of the content', () => {
    const data = readFinanceDocument(JSON.stringify({ accounts: [], balances: [], snapshots: [], extra: 1 }));
    expect(Object.keys(data)).toEqual(['accounts', 'balances', 'snapshots']);
  });

  it.each([
    ['JSON null', 'null'],
    ['text that is not JSON', '{"accounts":'],
    ['empty text', ''],
    ['a list that is not one', '{"version":1,"data":{"accounts":{"a1":{}},"balances":[],"snapshots":[]}}'],
  ])('fails on %s', (_what, text) => {
    expect(() => readFinanceDocument(text)).toThrow();
  });
});

describe('reading a transaction document', () => {
  it('takes transactions and categories and ignores a stored accounts member', () => {
    const transaction = { id: 't1', date: '2025-03-01', amount: -5, description: 'Kaffe', accountId: 'a1' };
    const text = JSON.stringify({ version: 1, data: { accounts: [account], transactions: [transaction] } });
    expect(readTransactionDocument(text)).toEqual({ transactions: [transaction], categories: [] });
  });
});

describe('writing the documents', () => {
  const data: FinanceData = {
    accounts: [{ id: 'a1', name: 'Spar', type: 'asset', subtype: 'cash' }],
    balances: [],
    snapshots: [{ id: 's1', date: '2025-03-05', balances: [{ accountId: 'a1', amount: 12.5 }] }],
  };

  it('writes the finance envelope as two-space JSON, version first, without a final line break', () => {
    expect(financeDocumentText(data)).toBe(
      [
        '{',
        '  "version": 1,',
        '  "data": {',
        '    "accounts": [',
        '      {',
        '        "id": "a1",',
        '        "name": "Spar",',
        '        "type": "asset",',
        '        "subtype": "cash"',
        '      }',
        '    ],',
        '    "balances": [],',
        '    "snapshots": [',
        '      {',
        '        "id": "s1",',
        '        "date": "2025-03-05",',
        '        "balances": [',
        '          {',
        '            "accountId": "a1",',
        '            "amount": 12.5',
        '          }',
        '        ]',
        '      }',
        '    ]',
        '  }',
        '}',
      ].join('\n'),
    );
  });

  it('writes only the three finance members, in their order', () => {
    const withExtra = { snapshots: [], extra: true, balances: [], accounts: [] } as FinanceData;
    expect(financeDocumentText(withExtra)).toBe(
      '{\n  "version": 1,\n  "data": {\n    "accounts": [],\n    "balances": [],\n    "snapshots": []\n  }\n}',
    );
  });

  it('writes the bare finance content without version and data', () => {
    expect(bareFinanceDocumentText({ accounts: [], balances: [], snapshots: [] })).toBe(
      '{\n  "accounts": [],\n  "balances": [],\n  "snapshots": []\n}',
    );
  });

  it('writes transactions and categories only, leaving out the accounts and unset keys', () => {
    const data: TransactionData = {
      accounts: [account],
      categories: [{ id: 'cat-mat', name: 'Mat', type: 'expense' }],
      transactions: [{ id: 't1', date: '2025-03-01', amount: -5, description: 'Kaffe', accountId: 'a1', categoryId: undefined }],
    };
    expect(transactionDocumentText(data)).toBe(
      [
        '{',
        '  "version": 1,',
        '  "data": {',
        '    "transactions": [',
        '      {',
        '        "id": "t1",',
        '        "date": "2025-03-01",',
        '        "amount": -5,',
        '        "description": "Kaffe",',
        '        "accountId": "a1"',
        '      }',
        '    ],',
        '    "categories": [',
        '      {',
        '        "id": "cat-mat",',
        '        "name": "Mat",',
        '        "type": "expense"',
        '      }',
        '    ]',
        '  }',
        '}',
      ].join('\n'),
    );
  });
});

describe('writing a transaction document from the text before a change', () => {
  // few distinct values, so that records written alike and texts found twice do occur
  const record = fc.record(
    {
      id: fc.constantFrom('t1', 't2', 't3'),
      date: fc.constantFrom('2025-03-01', ''),
      amount: fc.constantFrom(-5, 0, 12.5),
      description: fc.constantFrom('Kaffe', 'ICA\n"MAXI"', '{\n      }', 'Kaffe,'),
      accountId: fc.constant('a1'),
      categoryId: fc.constantFrom('cat-mat', undefined),
      nested: fc.constantFrom(undefined, { items: [1, { x: 'Kaffe' }] }, []),
    },
    { requiredKeys: ['id', 'date', 'amount', 'description', 'accountId'] },
  );
  const categories = [{ id: 'cat-mat', name: 'Mat', type: 'expense' as const }];

  it('is the text written afresh whenever it answers, and answers when a record or two were replaced', () => {
    fc.assert(
      fc.property(
        fc.array(record, { maxLength: 8 }),
        fc.array(fc.tuple(fc.nat(), record), { maxLength: 3 }),
        (transactions, replacements) => {
          const before = { transactions, categories } as StoredTransactions;
          const changed: Transaction[] = [...before.transactions];
          for (const [at, replacement] of replacements) if (changed.length > 0) changed[at % changed.length] = replacement as Transaction;
          const after = { transactions: changed, categories: [...categories] } as StoredTransactions;
          const text = transactionsReplacedText(transactionDocumentText(before), before, after);
          if (text !== undefined) expect(text).toBe(transactionDocumentText(after));
          // one record replaced among records written unlike each other is always found
          const texts = transactions.map((item) => JSON.stringify(item));
          if (replacements.length === 1 && new Set(texts).size === texts.length) expect(text).toBeDefined();
        },
      ),
      { numRuns: 2000 },
    );
  });

  it('leaves other changes to a fresh write', () => {
    const one = { id: 't1', date: '2025-03-01', amount: -5, description: 'Kaffe', accountId: 'a1' };
    const before = { transactions: [one], categories };
    const previous = transactionDocumentText(before);
    expect(transactionsReplacedText(previous, before, { transactions: [one, { ...one, id: 't2' }], categories })).toBeUndefined();
    expect(transactionsReplacedText(previous, before, { transactions: [one], categories: [] })).toBeUndefined();
    expect(transactionsReplacedText(previous, before, before)).toBe(previous);
  });
});
