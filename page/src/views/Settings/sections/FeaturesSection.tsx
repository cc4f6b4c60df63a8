import { SettingsSection } from './SettingsSection';

interface FeaturesSectionProps {
  showTransactions: boolean;
  // while the new value is being written
  busy: boolean;
  onToggle: () => void;
}

export function FeaturesSection({ showTransactions, busy, onToggle }: FeaturesSectionProps) {
  return (
    <SettingsSection title="Funktioner">
      <div className="setting-item">
        <label className="setting-checkbox">
          <input type="checkbox" checked={showTransactions} disabled={busy} onChange={onToggle} />
          Visa transaktionshantering
        </label>
      </div>
      <p className="setting-description">
        Aktivera för att spåra utgifter och kategorisera transaktioner per konto. Detta lägger till en
        "Transaktioner"-flik i navigeringsmenyn där du kan registrera och analysera dina transaktioner.
      </p>
    </SettingsSection>
  );
}
