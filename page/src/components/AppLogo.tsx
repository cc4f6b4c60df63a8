// Three rising bars under a rising line, drawn in the current colour on a 24 × 24 grid.
export function AppLogo() {
  return (
    <svg className="app-logo" viewBox="0 0 24 24" width="48" height="48" aria-hidden="true" fill="currentColor">
      <rect x="3" y="14" width="4" height="7" rx="1" opacity="0.6" />
      <rect x="10" y="10" width="4" height="11" rx="1" opacity="0.8" />
      <rect x="17" y="5" width="4" height="16" rx="1" opacity="1" />
      <polyline
        points="4,8 10,5 16,7 21,3"
        fill="none"
        stroke="currentColor"
        strokeWidth="2"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
