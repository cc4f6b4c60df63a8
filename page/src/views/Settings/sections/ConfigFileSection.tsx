import { PathItem, SettingsSection } from './SettingsSection';

export function ConfigFileSection({ configPath, onReset }: { configPath: string; onReset: () => void }) {
  return (
    <SettingsSection title="Konfigurationsfil">
      <p className="setting-description">Här kan du anpassa UI-inställningar som datakatalog och fönsterstorlek.</p>
      <PathItem label="Konfigurationsfil:" path={configPath || 'Laddar...'} />
      <p className="setting-description">
        Redigera denna fil för att ändra användarinställningar. Starta om appen efter ändringar.
      </p>
      <button type="button" className="reset-config-btn" onClick={onReset}>
        Återställ konfiguration till standard
      </button>
    </SettingsSection>
  );
}
