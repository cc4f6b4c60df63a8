import { describe, expect, it } from 'vitest';
import { guardFormula, unguardFormula } from './formulaGuard';

describe('the formula guard', () => {
  it.each([
    ['=SUM(A1)', "'=SUM(A1)"],
    ['=', "'="],
    ['+46 konto', "'+46 konto"],
    ['-Sparkonto', "'-Sparkonto"],
    ['@hem', "'@hem"],
    ['\tflik', "'\tflik"],
    ['\rretur', "'\rretur"],
    // apostrophes already before a guarded character get one more, so the import can tell
    ["'=redan", "''=redan"],
    ["''-två", "'''-två"],
    // nothing else changes
    ["'vanlig", "'vanlig"],
    ['Spar=konto', 'Spar=konto'],
    [' -lån', ' -lån'],
    ['', ''],
    ["'", "'"],
  ])('writes %j as %j and reads it back', (text, written) => {
    expect(guardFormula(text)).toBe(written);
    expect(unguardFormula(written)).toBe(text);
  });

  it.each(["'abc", "'", "'1", "x'=y"])('keeps an apostrophe that guards nothing: %j', (cell) => {
    expect(unguardFormula(cell)).toBe(cell);
  });
});
