import { describe, expect, it, vi } from 'vitest';

// Each view's own sheet keeps every rule under the view's root class, so that two views never
// fight over one class name; the shared classes live in global.css alone.

// The test run leaves style sheets empty when they are imported, so they are read as files.
interface FileSystem {
  readdirSync(folder: string, options: { recursive: true }): string[];
  readFileSync(file: string, encoding: 'utf8'): string;
}
const fs = await vi.importActual<FileSystem>('node:fs');
// (a URL made of import.meta.url in one expression would be rewritten by the bundler)
const thisFile = import.meta.url;
const views = decodeURIComponent(new URL('../views/', thisFile).pathname);
const sheets = Object.fromEntries(
  fs
    .readdirSync(views, { recursive: true })
    .filter((file) => file.endsWith('.css'))
    .map((file) => [file, fs.readFileSync(views + file, 'utf8')]),
);

function selectorsOf(css: string): string[] {
  const style = document.createElement('style');
  style.textContent = css;
  document.head.append(style);
  const selectors: string[] = [];
  const walk = (rules: CSSRuleList) => {
    for (const rule of rules) {
      if (rule instanceof CSSStyleRule) selectors.push(...rule.selectorText.split(',').map((s) => s.trim()));
      else if ('cssRules' in rule) walk((rule as CSSGroupingRule).cssRules);
    }
  };
  walk(style.sheet!.cssRules);
  style.remove();
  return selectors;
}

const rootClass = (selector: string) => /^\.[\w-]+/.exec(selector)?.[0] ?? selector;

describe('the view sheets', () => {
  const parsedSheets = Object.entries(sheets).map(([file, css]) => [file, selectorsOf(css)] as const);

  it('are found and read', () => {
    expect(parsedSheets.map(([file]) => file)).toContain('Settings/settings.css');
    expect(parsedSheets.every(([, selectors]) => selectors.length > 0)).toBe(true);
  });

  it.each(parsedSheets)('%s puts every selector under one root class', (_, selectors) => {
    const root = rootClass(selectors[0]);
    expect(selectors.filter((selector) => rootClass(selector) !== root)).toEqual([]);
  });

  // A view may split its rules over sheets of its components; their root class is still its own.
  it('give each view a root class of its own', () => {
    const viewsOf = new Map<string, Set<string>>();
    for (const [file, selectors] of parsedSheets) {
      const root = rootClass(selectors[0]);
      viewsOf.set(root, (viewsOf.get(root) ?? new Set()).add(file.split('/')[0]));
    }
    expect([...viewsOf].filter(([, views]) => views.size > 1)).toEqual([]);
  });
});
