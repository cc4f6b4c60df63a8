import { describe, expect, it } from 'vitest';
import { editorKeyEffect, type EditorKey, type KeyEffect } from './cellEditorKeys';
import { overviewColumns } from './overviewColumns';

// Two rows; a hidden asset between the visible ones takes no place in the order.
const grid = {
  rowIds: ['new', 'old'],
  fields: overviewColumns([
    { id: 'bank', name: 'Bank', type: 'asset', order: 0 },
    { id: 'hidden', name: 'Dold', type: 'asset', order: 1, hidden: true },
    { id: 'fund', name: 'Fond', type: 'asset', order: 2 },
    { id: 'loan', name: 'Lån', type: 'liability' },
  ]).editableFields,
};

const press = (key: string, more: Partial<EditorKey> = {}): EditorKey => ({ key, code: key, shiftKey: false, ...more });
const tab = press('Tab');
const shiftTab = press('Tab', { shiftKey: true });
// as WebKitGTK reports Shift+Tab
const webkitShiftTab = press('Unidentified', { code: 'Tab', shiftKey: true });
const move = (snapshotId: string, field: string): KeyEffect => ({ kind: 'move', to: { snapshotId, field } });

describe('editorKeyEffect', () => {
  it('moves along date, the visible assets and the liabilities, skipping the hidden account', () => {
    expect(grid.fields).toEqual(['date', 'bank', 'fund', 'loan']);
  });

  it.each<[string, string, string, EditorKey, KeyEffect]>([
    ['Enter saves', 'new', 'bank', press('Enter'), { kind: 'save' }],
    ['Escape cancels', 'new', 'bank', press('Escape'), { kind: 'cancel' }],
    ['a digit types', 'new', 'bank', press('5', { code: 'Digit5' }), { kind: 'type' }],
    ['ArrowLeft types', 'new', 'bank', press('ArrowLeft'), { kind: 'type' }],
    ['Tab moves right', 'new', 'date', tab, move('new', 'bank')],
    ['Tab passes over the hidden account', 'new', 'bank', tab, move('new', 'fund')],
    ['Tab goes from the assets to the liabilities', 'old', 'fund', tab, move('old', 'loan')],
    ['Tab in the last column saves', 'new', 'loan', tab, { kind: 'save' }],
    ['Shift+Tab moves left', 'new', 'loan', shiftTab, move('new', 'fund')],
    ['Shift+Tab as WebKitGTK reports it moves left', 'new', 'fund', webkitShiftTab, move('new', 'bank')],
    ['Shift+Tab in the date column saves', 'old', 'date', shiftTab, { kind: 'save' }],
    ['ArrowDown moves to the older row', 'new', 'fund', press('ArrowDown'), move('old', 'fund')],
    ['ArrowUp moves to the newer row', 'old', 'date', press('ArrowUp'), move('new', 'date')],
    ['ArrowUp in the top row saves', 'new', 'bank', press('ArrowUp'), { kind: 'save' }],
    ['ArrowDown in the bottom row saves', 'old', 'bank', press('ArrowDown'), { kind: 'save' }],
    ['a move from a field no longer shown saves', 'new', 'hidden', tab, { kind: 'save' }],
    ['a move from a row no longer there saves', 'gone', 'bank', press('ArrowDown'), { kind: 'save' }],
  ])('%s', (_, snapshotId, field, key, effect) => {
    expect(editorKeyEffect({ snapshotId, field }, key, grid)).toEqual(effect);
  });
});
