// A document of hundreds of accounts: the accounts table renders the rows in view and a margin,
// with spacers for the others, as the other long tables do.
import { afterEach, describe, expect, it } from 'vitest';
import { render } from '@testing-library/react';
import { AccountsTable } from './AccountsTable';
import type { Account } from '../../lib/documents';

const accounts: Account[] = Array.from({ length: 300 }, (_, i) => ({
  id: `acc-${i}`,
  name: `Konto ${i}`,
  type: 'asset',
  subtype: 'cash',
  order: i,
}));
const noop = () => {};

afterEach(() => {
  document.body.innerHTML = '';
});

describe('AccountsTable of 300 accounts', () => {
  it('renders the rows in view and a spacer for the rest', () => {
    render(<AccountsTable accounts={accounts} hidden={false} busy={false} onMove={noop} onToggleHidden={noop} onEdit={noop} onDelete={noop} />);
    const rows = document.querySelectorAll('.accounts-table tbody tr[data-row]');
    expect(rows.length).toBeGreaterThan(5);
    expect(rows.length).toBeLessThan(60);
    expect(rows[0].querySelector('.account-name')).toHaveTextContent('Konto 0');
    expect(document.querySelector('.accounts-table tbody tr[aria-hidden="true"] td')).toHaveAttribute('colspan', '5');
  });

  it('renders every row of a short list', () => {
    render(<AccountsTable accounts={accounts.slice(0, 100)} hidden={false} busy={false} onMove={noop} onToggleHidden={noop} onEdit={noop} onDelete={noop} />);
    expect(document.querySelectorAll('.accounts-table tbody tr')).toHaveLength(100);
  });
});
