import { useMemo, type Ref } from 'react';
import type { ColumnItem } from '../../lib/columnWindow';
import type { OverviewColumns } from '../../lib/overviewColumns';
import type { TableColumn } from '../../lib/overviewTable';
import { columnWidth, runWidth, SPACER_STYLE } from './columnWidths';

type Section = 'date' | 'asset' | 'liability' | 'totals' | 'net';

// The section of the first header row that each column stands under, in table order.
function sectionsOf(columns: OverviewColumns, count: number): Section[] {
  const sections: Section[] = ['date'];
  const add = (section: Section, span: number) => sections.push(...Array<Section>(span).fill(section));
  add('asset', columns.assetSpan);
  add('liability', columns.liabilitySpan);
  add('totals', columns.totalsSpan);
  add('net', count - sections.length);
  return sections;
}

const SECTION_HEADERS: Record<Exclude<Section, 'date'>, { className: string; text: string }> = {
  asset: { className: 'section-header asset-header', text: 'Tillgångar' },
  liability: { className: 'section-header liability-header', text: 'Skulder' },
  totals: { className: 'section-header totals-header', text: 'Totalt' },
  net: { className: 'section-header net-header', text: 'Nettoförmögenhet' },
};

// The first header row over the rendered items: each section's header spans its rendered
// columns; a spacer gets an empty header of its own.
function sectionHeaders(items: readonly ColumnItem[], sections: readonly Section[]) {
  const headers: { key: string; section: Section | null; span: number }[] = [];
  for (const item of items) {
    const section = item.kind === 'column' ? sections[item.index] : null;
    const last = headers.at(-1);
    if (section !== null && last?.section === section) last.span += 1;
    else headers.push({ key: item.kind === 'column' ? `c${item.index}` : `s${item.from}`, section, span: 1 });
  }
  return headers;
}

interface OverviewTableHeadProps {
  // the thead, whose height the table's view leaves out
  ref: Ref<HTMLTableSectionElement>;
  columns: OverviewColumns;
  shown: readonly TableColumn[];
  // the longest text of each shown column, in characters
  widths: readonly number[];
  // the columns rendered, and spacers for those left out
  items: readonly ColumnItem[];
}

// The widths of the rendered columns and the two header rows over them: the sections, then
// each column's own header.
export function OverviewTableHead({ ref, columns, shown, widths, items }: OverviewTableHeadProps) {
  const sections = useMemo(() => sectionsOf(columns, shown.length), [columns, shown.length]);
  return (
    <>
      <colgroup>
        {items.map((item) =>
          item.kind === 'column' ? (
            <col key={shown[item.index].key} style={{ width: columnWidth(widths[item.index]) }} />
          ) : (
            <col key={`spacer${item.from}`} style={{ width: runWidth(widths, item.from, item.to) }} />
          ),
        )}
        <col />
      </colgroup>
      <thead ref={ref}>
        <tr>
          {sectionHeaders(items, sections).map(({ key, section, span }) =>
            section === 'date' ? (
              <th key={key} className="section-header sticky-col">
                Datum
              </th>
            ) : section === null ? (
              <th key={key} aria-hidden="true" style={SPACER_STYLE} />
            ) : (
              <th key={key} className={SECTION_HEADERS[section].className} colSpan={span}>
                {SECTION_HEADERS[section].text}
              </th>
            ),
          )}
          <th />
        </tr>
        <tr>
          {items.map((item) =>
            item.kind === 'column' ? (
              <th key={shown[item.index].key} className={shown[item.index].headerClass}>
                {shown[item.index].header}
              </th>
            ) : (
              <th key={`spacer${item.from}`} aria-hidden="true" style={SPACER_STYLE} />
            ),
          )}
          <th className="action-col" />
        </tr>
      </thead>
    </>
  );
}
