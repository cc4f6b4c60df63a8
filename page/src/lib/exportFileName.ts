// The offered name of an exported file: the prefix, the UTC time with milliseconds, the
// extension. Colons and points become hyphens, as some file systems refuse colons.
export function exportFileName(prefix: string, extension: string, now: Date): string {
  const stamp = now.toISOString().replace(/[:.]/g, '-');
  return `${prefix}-${stamp}.${extension}`;
}
