import { describe, expect, it } from 'vitest';
import { cellChange, cellEditText } from './snapshotCells';
import { snapshot } from '../test/documentFixtures';

const stored = snapshot('s', '2025-03-05', { bank: 52000.5, zero: 0, loan: 100 });

describe('cellEditText', () => {
  it.each([
    ['date', '2025-03-05'],
    ['bank', '52000.5'],
    ['zero', '0'],
    ['missing', '0'],
  ])('%s opens with %s', (field, text) => {
    expect(cellEditText(stored, field)).toBe(text);
  });
});

describe('cellChange', () => {
  const apply = (field: string, text: string) => {
    const result = cellChange(field, text);
    if (!result.ok) throw new Error(result.message);
    return result.change(stored);
  };
  const refusal = (field: string, text: string) => {
    const result = cellChange(field, text);
    return result.ok ? 'accepted' : result.message;
  };

  it('replaces the first entry of the account in its place, or appends one', () => {
    expect(apply('bank', '7.25').balances).toEqual([
      { accountId: 'bank', amount: 7.25 },
      { accountId: 'zero', amount: 0 },
      { accountId: 'loan', amount: 100 },
    ]);
    expect(apply('new', '-3').balances.at(-1)).toEqual({ accountId: 'new', amount: -3 });
    expect(stored.balances[0].amount).toBe(52000.5);
  });

  it('leaves one entry of an account listed more than once, at the first place, and every other entry as it was', () => {
    const other = { accountId: 'loan', amount: 100, note: 'kept' };
    const foreign = { id: 's', date: '2025-03-05', balances: [{ accountId: 'bank', amount: 1 }, other, 'odd', { accountId: 'bank', amount: 2 }] };
    const result = cellChange('bank', '7');
    if (!result.ok) throw new Error(result.message);
    const edited = result.change(foreign as never);
    expect(edited.balances).toEqual([{ accountId: 'bank', amount: 7 }, other, 'odd']);
    expect(edited.balances[1]).toBe(other);
    expect(foreign.balances).toHaveLength(4);
  });

  it('writes the date of a valid shape without checking the calendar', () => {
    expect(apply('date', '2025-13-45')).toEqual({ ...stored, date: '2025-13-45' });
  });

  it.each([
    ['date', '2025-3-05', 'Ogiltigt datumformat. Använd yyyy-mm-dd'],
    ['date', ' 2025-03-05', 'Ogiltigt datumformat. Använd yyyy-mm-dd'],
    ['date', '', 'Ogiltigt datumformat. Använd yyyy-mm-dd'],
    ['bank', '', 'Ogiltigt belopp'],
    ['bank', '  ', 'Ogiltigt belopp'],
    ['bank', '12abc', 'Ogiltigt belopp'],
    ['bank', '1e400', 'Ogiltigt belopp'],
  ])('refuses %s text %j', (field, text, message) => {
    expect(refusal(field, text)).toBe(message);
  });
});
