import type { ComponentProps } from 'react';
import { ExportMenu } from './ExportMenu';

interface OverviewHeaderProps {
  onImport: () => void;
  exports: ComponentProps<typeof ExportMenu>;
}

// The view's heading with its import and export buttons.
export function OverviewHeader({ onImport, exports }: OverviewHeaderProps) {
  return (
    <div className="overview-header">
      <h1>Översikt</h1>
      <div className="header-buttons">
        <button type="button" className="header-import-btn" title="Importera data" onClick={onImport}>
          Importera
        </button>
        <ExportMenu {...exports} />
      </div>
    </div>
  );
}
