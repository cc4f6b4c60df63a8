import { hasPassword, listUsers } from '../../services/financeService';
import { getAppConfigPath, getDataDirectory, getShowTransactions } from '../../services/settingsService';

export interface SettingsData {
  dataDirectory: string;
  configPath: string;
  users: string[];
  hasPassword: boolean;
  showTransactions: boolean;
}

export const INITIAL_SETTINGS: SettingsData = {
  dataDirectory: '',
  configPath: '',
  users: [],
  hasPassword: false,
  showTransactions: false,
};

// One call after the other; the first failure ends the sequence, and what was not fetched by
// then keeps its initial value.
export async function loadSettings(userName: string): Promise<SettingsData> {
  const data = { ...INITIAL_SETTINGS };
  try {
    data.dataDirectory = await getDataDirectory();
    data.configPath = await getAppConfigPath();
    data.users = await listUsers();
    data.hasPassword = await hasPassword(userName);
    data.showTransactions = await getShowTransactions();
  } catch (error) {
    console.error('Failed to get settings:', error);
    data.dataDirectory = 'Kunde inte hämta sökväg';
  }
  return data;
}
