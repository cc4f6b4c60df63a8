import { describe, expect, it } from 'vitest';
import { mergeByKey, replaceExisting, replaceOrAppend, sameId, sortNewestFirst, withoutId } from './records';

const record = (id: string, date = '2025-01-01') => ({ id, date });

describe('sortNewestFirst', () => {
  it('orders by date text, newest first, and keeps equal dates in their order', () => {
    const list = [record('a', '2025-01-05'), record('b', '2025-03-05'), record('c', '2025-01-05'), record('d', '2025-03-05')];
    expect(sortNewestFirst(list).map((item) => item.id)).toEqual(['b', 'd', 'a', 'c']);
  });

  it('compares texts, not calendar values', () => {
    // "2025-10-01" > "2025-09-30" as text; a malformed "2025-9-30" sorts after both.
    const list = [record('short', '2025-9-30'), record('sep', '2025-09-30'), record('oct', '2025-10-01')];
    expect(sortNewestFirst(list).map((item) => item.id)).toEqual(['short', 'oct', 'sep']);
  });

  it('leaves its input unchanged', () => {
    const list = [record('a', '2025-01-01'), record('b', '2025-02-01')];
    sortNewestFirst(list);
    expect(list.map((item) => item.id)).toEqual(['a', 'b']);
  });
});

describe('replacing records', () => {
  const list = [record('a'), record('b'), record('c')];
  const newB = { id: 'b', date: '2030-01-01' };

  it('replaces the matching record in its place', () => {
    expect(replaceOrAppend(list, newB, sameId(newB))).toEqual([record('a'), newB, record('c')]);
    expect(replaceExisting(list, newB, sameId(newB), 'missing')).toEqual([record('a'), newB, record('c')]);
  });

  it('appends a record that matches none, or fails with the given message', () => {
    const d = record('d');
    expect(replaceOrAppend(list, d, sameId(d))).toEqual([...list, d]);
    expect(() => replaceExisting(list, d, sameId(d), 'Snapshot not found')).toThrow(new Error('Snapshot not found'));
  });

  it('replaces only the first of several matches', () => {
    const twice = [record('x'), record('x')];
    const newX = { id: 'x', date: '2030-01-01' };
    expect(replaceOrAppend(twice, newX, sameId(newX))).toEqual([newX, record('x')]);
  });

  it('merges many records as replace-or-append one by one would, first match only, later records on earlier ones', () => {
    const stored = [record('x', '1'), record('y', '2'), record('x', '3')];
    const records = [record('y', '4'), record('z', '5'), record('x', '6'), record('z', '7')];
    const oneByOne = records.reduce((list, item) => replaceOrAppend(list, item, sameId(item)), stored);
    expect(mergeByKey(stored, records, (item) => item.id, (_stored, item) => item)).toEqual(oneByOne);
    const joined = mergeByKey(stored, records, (item) => item.id, (earlier, item) => ({ id: item.id, date: `${earlier?.date ?? ''}${item.date}` }));
    expect(joined).toEqual([record('x', '16'), record('y', '24'), record('x', '3'), record('z', '57')]);
    expect(stored).toEqual([record('x', '1'), record('y', '2'), record('x', '3')]);
  });

  it('removes every record with the id', () => {
    expect(withoutId([record('a'), record('b'), record('a')], 'a')).toEqual([record('b')]);
  });
});
