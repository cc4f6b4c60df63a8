import { invokeCommand } from '../../services/bridge';
import { hasPassword, listUsers } from '../../services/financeService';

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
    data.dataDirectory = await invokeCommand<string>('get_data_directory');
    data.configPath = await invokeCommand<string>('get_app_config_path');
    data.users = await listUsers();
    data.hasPassword = await hasPassword(userName);
    const uiConfig = await invokeCommand<{ show_transactions: boolean }>('get_ui_config');
    data.showTransactions = uiConfig.show_transactions === true;
  } catch (error) {
    console.error('Failed to get settings:', error);
    data.dataDirectory = 'Kunde inte hämta sökväg';
  }
  return data;
}
