import { describe, expect, it } from 'vitest';
import { validateUserName } from './userName';

const EMPTY = 'Användarnamn får inte vara tomt';
const TOO_LONG = 'Användarnamn får max vara 50 tecken';
const EDGE_SPACE = 'Användarnamn får inte ha mellanslag i början eller slutet';
const DOUBLE_SPACE = 'Användarnamn får inte ha flera mellanslag i rad';
const DOUBLE_DOT = "Användarnamn får inte innehålla '..'";
const CHARACTERS = 'Användarnamn får endast innehålla bokstäver, siffror, mellanslag, bindestreck och understreck';
const RESERVED = 'Detta användarnamn är reserverat och kan inte användas';
const forbidden = (character: string) => `Användarnamn får inte innehålla '${character}'`;

describe('validateUserName', () => {
  it.each([
    ['Anna'],
    ['å'.repeat(50)],
    ['a'.repeat(50)],
    ['Åsa-Öberg_2'],
    ['Anna Lisa'],
    ['CON1'],
    ['LPT10'],
    ['console'],
  ])('accepts %j', (name) => {
    expect(validateUserName(name)).toEqual({ valid: true });
  });

  it.each([
    ['', EMPTY],
    ['   ', EMPTY],
    ['\t', EMPTY],
    ['å'.repeat(51), TOO_LONG],
    ['a'.repeat(51), TOO_LONG],
    // the length is judged on the trimmed name, the edge spaces by the next rule
    [` ${'a'.repeat(50)} `, EDGE_SPACE],
    [' Anna', EDGE_SPACE],
    ['Anna ', EDGE_SPACE],
    ['Anna  Lisa', DOUBLE_SPACE],
    ['a..b', DOUBLE_DOT],
    ['..', DOUBLE_DOT],
    ['a.b', forbidden('.')],
    ['.', forbidden('.')],
    ['a/b', forbidden('/')],
    ['a\\b', forbidden('\\')],
    ['a:b', forbidden(':')],
    ['a*b', forbidden('*')],
    ['a?b', forbidden('?')],
    ['a"b', forbidden('"')],
    ['a<b', forbidden('<')],
    ['a>b', forbidden('>')],
    ['a|b', forbidden('|')],
    // the first character of the list wins, not the first in the name
    ['a.b/c', forbidden('/')],
    ['a|b:c', forbidden(':')],
    ['é', CHARACTERS],
    ['José', CHARACTERS],
    ['a\tb', CHARACTERS],
    ['a+b', CHARACTERS],
    ['Ελένη', CHARACTERS],
    ['😀', CHARACTERS],
    ['con', RESERVED],
    ['cOm1', RESERVED],
    ['Lpt9', RESERVED],
    ['NUL', RESERVED],
    ['prn', RESERVED],
    ['aux', RESERVED],
  ])('refuses %j', (name, error) => {
    expect(validateUserName(name)).toEqual({ valid: false, error });
  });
});
