// The program's settings: where its files are, and the one setting the page can change.
import { invokeCommand } from './bridge';

interface UiConfig {
  show_transactions: boolean;
}

export function getDataDirectory(): Promise<string> {
  return invokeCommand<string>('get_data_directory');
}

export function getAppConfigPath(): Promise<string> {
  return invokeCommand<string>('get_app_config_path');
}

// Whether the transactions view is on; anything but true in the answer counts as off.
export async function getShowTransactions(): Promise<boolean> {
  const config = await invokeCommand<UiConfig>('get_ui_config');
  return config.show_transactions === true;
}

export async function setShowTransactions(enabled: boolean): Promise<void> {
  await invokeCommand('set_show_transactions', { enabled });
}

export async function resetAppConfig(): Promise<void> {
  await invokeCommand('reset_app_config');
}
