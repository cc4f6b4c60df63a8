// Stands in for the rows of a windowed table that are not rendered, keeping the table's
// height and its scroll position as if they were there.
export function SpacerRow({ rows, rowHeight, columns }: { rows: number; rowHeight: number; columns: number }) {
  if (rows <= 0) return null;
  return (
    <tr aria-hidden="true">
      <td colSpan={columns} style={{ height: rows * rowHeight, padding: 0, border: 0 }} />
    </tr>
  );
}
