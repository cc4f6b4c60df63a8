export function UncategorizedFilter({ checked, onChange }: { checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="uncategorized-filter">
      <input type="checkbox" checked={checked} onChange={(event) => onChange(event.target.checked)} />
      Visa endast okategoriserade
    </label>
  );
}
