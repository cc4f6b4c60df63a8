import { describe, expect, it } from 'vitest';
import {
  INVALID_AMOUNT,
  REQUIRED_FIELDS_MISSING,
  addFormFilled,
  addedTransaction,
  emptyAddForm,
  withTypeChosen,
  type AddTransactionForm,
} from './addedTransaction';

const FILLED: AddTransactionForm = {
  ...emptyAddForm('2025-03-20', 'lon'),
  description: '  ICA MAXI ',
  amountText: '250',
};

describe('the sign of an added transaction', () => {
  it.each([
    ['an expense of 250', true, '250', -250],
    ['an expense typed as -250', true, '-250', -250],
    ['an income typed as -250', false, '-250', 250],
    ['an income with decimals', false, '99.5', 99.5],
  ])('%s is stored as %d', (_case, expense, amountText, amount) => {
    expect(addedTransaction({ ...FILLED, expense, amountText }, 'id-1')).toStrictEqual({
      id: 'id-1',
      date: '2025-03-20',
      description: 'ICA MAXI',
      amount,
      accountId: 'lon',
    });
  });

  it('carries a chosen category and never a transfer mark', () => {
    expect(addedTransaction({ ...FILLED, categoryId: 'cat-mat' }, 'id-1')).toStrictEqual({
      id: 'id-1',
      date: '2025-03-20',
      description: 'ICA MAXI',
      amount: -250,
      accountId: 'lon',
      categoryId: 'cat-mat',
    });
  });
});

describe('refusals', () => {
  it.each([
    ['a blank description', { description: '   ' }, REQUIRED_FIELDS_MISSING],
    ['no amount', { amountText: '' }, REQUIRED_FIELDS_MISSING],
    ['no account', { accountId: '' }, REQUIRED_FIELDS_MISSING],
    ['an emptied date', { date: '' }, REQUIRED_FIELDS_MISSING],
    ['an amount that is no number', { amountText: '12abc' }, INVALID_AMOUNT],
    ['an amount of spaces', { amountText: '  ' }, INVALID_AMOUNT],
    ['an endless amount', { amountText: 'Infinity' }, INVALID_AMOUNT],
  ])('%s', (_case, change, error) => {
    expect(addedTransaction({ ...FILLED, ...change }, 'id-1')).toEqual({ error });
  });

  it('the button waits for description, amount and account but not for the date', () => {
    expect(addFormFilled(FILLED)).toBe(true);
    expect(addFormFilled({ ...FILLED, date: '' })).toBe(true);
    expect(addFormFilled({ ...FILLED, description: ' ' })).toBe(false);
    expect(addFormFilled({ ...FILLED, amountText: '' })).toBe(false);
    expect(addFormFilled({ ...FILLED, accountId: '' })).toBe(false);
  });
});

describe('switching the type', () => {
  it('clears a category of the other type, and keeps it when the type stays', () => {
    const chosen = { ...FILLED, categoryId: 'cat-mat' };
    expect(withTypeChosen(chosen, false)).toStrictEqual({ ...chosen, expense: false, categoryId: '' });
    expect(withTypeChosen(chosen, true)).toBe(chosen);
  });
});
