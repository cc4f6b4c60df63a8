import { useEffect, useState } from 'react';
import { getStoredUser } from '../../services/financeService';
import { INITIAL_SETTINGS, loadSettings, type SettingsData } from './loadSettings';

// The view's values, fetched once each time the view is shown; `loading` until that has ended.
export function useSettingsData() {
  const [loading, setLoading] = useState(true);
  const [settings, setSettings] = useState<SettingsData>(INITIAL_SETTINGS);

  useEffect(() => {
    let shown = true;
    void loadSettings(getStoredUser()).then((loaded) => {
      if (!shown) return;
      setSettings(loaded);
      setLoading(false);
    });
    return () => {
      shown = false;
    };
  }, []);

  return { loading, settings, setSettings };
}
