import { useCallback, useEffect, useState } from 'react';
import { useBusyAction } from '../../hooks/useBusyAction';
import { LoadError } from '../../components/LoadError';
import { APP_TITLE, BRAND_NAME } from '../../lib/brand';
import { errorText } from '../../lib/errorText';
import { shownText } from '../../lib/fields';
import { loadDemoUser } from '../../services/profileService';
import { setSessionPassword } from '../../services/financeService';
import { changedOrReported, type ChangeFailure } from '../reportedChange';
import { createProfile } from './createProfile';
import { NewUserDialog } from './NewUserDialog';
import { PasswordPrompt } from './PasswordPrompt';
import { useLockStates } from './useLockStates';
import './landing.css';

const DEMO_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to load demo user:',
  alertText: (error) => withReason('Kunde inte ladda demo-användare', error),
};

// The native side's reason after the text, when it gives one.
function withReason(text: string, error: unknown): string {
  const reason = errorText(error);
  return reason === '' ? text : `${text}: ${shownText(reason, 500)}`;
}

interface LandingPageProps {
  users: string[];
  // the failure of the latest listing of the profiles, if it failed
  usersError?: { error: unknown } | null;
  onSelectUser: (name: string) => void;
  onUsersChanged: () => void;
}

export function LandingPage({ users, usersError = null, onSelectUser, onUsersChanged }: LandingPageProps) {
  const lockStates = useLockStates(users);
  // a chosen card waits here until the lock states of the list are in
  const [chosenUser, setChosenUser] = useState<string | null>(null);
  const [pendingLogin, setPendingLogin] = useState<string | null>(null);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [typedName, setTypedName] = useState('');
  const [createError, setCreateError] = useState('');

  // Every way into a profile sets the session password first.
  const openProfile = useCallback(
    (name: string, password: string | null) => {
      setSessionPassword(password);
      onSelectUser(name);
    },
    [onSelectUser],
  );

  useEffect(() => {
    if (chosenUser === null || lockStates === null) return;
    setChosenUser(null);
    if (lockStates.get(chosenUser) === true) {
      setPendingLogin(chosenUser);
    } else {
      openProfile(chosenUser, null);
    }
  }, [chosenUser, lockStates, openProfile]);

  const [createUser, creating] = useBusyAction(async () => {
    const result = await createProfile(typedName);
    if ('error' in result) {
      setCreateError(result.error);
      return;
    }
    onUsersChanged();
    setDialogOpen(false);
    setTypedName('');
    setCreateError('');
    openProfile(result.name, null);
  });

  const [loadDemo, loadingDemo] = useBusyAction(async () => {
    if (!(await changedOrReported(loadDemoUser, DEMO_FAILED))) return;
    onUsersChanged();
    openProfile('demo', null);
  });

  return (
    <div className="landing-page">
      <div className="landing-content">
        <header className="landing-header">
          <div className="landing-brand">{BRAND_NAME}</div>
          <h1 className="landing-title">{APP_TITLE}</h1>
          <p className="landing-subtitle">Analys - Prognos - Admin</p>
        </header>

        <section className="user-selection">
          <h2>Välj användare</h2>
          {usersError !== null && <LoadError error={usersError.error} text="Kunde inte läsa in användare: " />}
          {users.length === 0 ? (
            usersError === null && <p className="no-users">Inga användare finns ännu.</p>
          ) : (
            <div className="user-list">
              {users.map((name) => {
                const locked = lockStates?.get(name) === true;
                return (
                  <button key={name} type="button" className="user-card" onClick={() => setChosenUser(name)}>
                    <span className="user-icon" aria-hidden="true">
                      {locked ? '🔒' : '👤'}
                    </span>
                    {locked && (
                      <>
                        <span className="visually-hidden">lösenordsskyddad</span>{' '}
                      </>
                    )}
                    <span className="user-name">{name}</span>
                  </button>
                );
              })}
            </div>
          )}
        </section>

        <div className="landing-actions">
          <button type="button" className="action-btn new-user" onClick={() => setDialogOpen(true)}>
            + Ny användare
          </button>
          <button type="button" className="action-btn load-demo" onClick={() => void loadDemo()} disabled={loadingDemo}>
            Ladda demo
          </button>
        </div>
      </div>

      {dialogOpen && (
        <NewUserDialog
          name={typedName}
          error={createError}
          creating={creating}
          onNameChange={setTypedName}
          onCreate={() => void createUser()}
          onClose={() => setDialogOpen(false)}
        />
      )}

      {pendingLogin !== null && (
        <PasswordPrompt
          userName={pendingLogin}
          onSuccess={(password) => {
            openProfile(pendingLogin, password);
            setPendingLogin(null);
          }}
          onCancel={() => setPendingLogin(null)}
        />
      )}
    </div>
  );
}
