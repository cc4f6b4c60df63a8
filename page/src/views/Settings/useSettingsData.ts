import { useEffect, useState } from 'react';
import { getStoredUser } from '../../services/financeService';
import { INITIAL_SETTINGS, loadSettings, type SettingsData } from './loadSettings';
import { takePreloaded } from '../../viewPreload';

// The view's values, fetched once each time the view is shown; `loading` until that has ended.
export function useSettingsData() {
  // the values as the frame fetched them just before showing the view, if it did
  const [first] = useState(() => takePreloaded<SettingsData>('settings'));
  const [loading, setLoading] = useState(first === undefined);
  const [settings, setSettings] = useState<SettingsData>(first ?? INITIAL_SETTINGS);

  useEffect(() => {
    if (first !== undefined) return;
    let shown = true;
    void loadSettings(getStoredUser()).then((loaded) => {
      if (!shown) return;
      setSettings(loaded);
      setLoading(false);
    });
    return () => {
      shown = false;
    };
  }, [first]);

  return { loading, settings, setSettings };
}
