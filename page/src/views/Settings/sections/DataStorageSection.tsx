import { PathItem, SettingsSection } from './SettingsSection';

// The parts are joined with "/" whatever separator the data directory text uses.
function documentPath(dataDirectory: string, userName: string, fileName: string): string {
  return `${dataDirectory}/users/${userName}/${fileName}`;
}

export function DataStorageSection({ dataDirectory, currentUser }: { dataDirectory: string; currentUser: string }) {
  return (
    <SettingsSection title="Datalagring">
      <PathItem
        label="Ekonomidata (konton, saldon, månadskoll):"
        path={documentPath(dataDirectory, currentUser, 'balances.json')}
      />
      <PathItem label="Transaktionsdata:" path={documentPath(dataDirectory, currentUser, 'transactions.json')} />
      <p className="setting-description">{`Dessa filer innehåller all data för användaren "${currentUser}".`}</p>
    </SettingsSection>
  );
}
