import { expect, it } from 'vitest';
import { exportFileName } from './exportFileName';

it('stamps the name with the UTC time, colons and points as hyphens', () => {
  // 15:03 in Stockholm is 14:03 UTC
  const now = new Date('2025-11-05T15:03:27.123+01:00');
  expect(exportFileName('backup', 'json', now)).toBe('backup-2025-11-05T14-03-27-123Z.json');
  expect(exportFileName('export', 'csv', new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)))).toBe(
    'export-2026-01-02T03-04-05-006Z.csv',
  );
});
