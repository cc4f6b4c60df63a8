import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { LandingPage } from './LandingPage';
import { getSessionPassword, setSessionPassword } from '../../services/financeService';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';

interface Deferred<T> {
  promise: Promise<T>;
  resolve: (value: T) => void;
  reject: (reason: unknown) => void;
}

function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

// has_password answers held back until the test releases them, one per call
function heldLockAnswers() {
  const pending: { userName: string; answer: Deferred<boolean> }[] = [];
  return {
    pending,
    answer: (args: Record<string, unknown>) => {
      const answer = deferred<boolean>();
      pending.push({ userName: String(args.userName), answer });
      return answer.promise;
    },
  };
}

function renderLanding(users: string[], answers: Record<string, Answer>) {
  const bridge = installRecordingBridge(answers);
  const onSelectUser = vi.fn();
  const onUsersChanged = vi.fn();
  const view = render(<LandingPage users={users} onSelectUser={onSelectUser} onUsersChanged={onUsersChanged} />);
  return { bridge, onSelectUser, onUsersChanged, ...view };
}

const icons = () => screen.queryAllByRole('button').flatMap((b) => b.querySelector('.user-icon')?.textContent ?? []);

beforeEach(() => {
  setSessionPassword('left over');
});

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
});

describe('the profile list', () => {
  it('shows the empty text and both actions without asking for lock states', async () => {
    const { bridge } = renderLanding([], {});
    expect(screen.getByText('Inga användare finns ännu.')).toHaveClass('no-users');
    expect(screen.getByRole('button', { name: '+ Ny användare' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Ladda demo' })).toBeInTheDocument();
    await act(async () => {});
    expect(bridge.calls).toEqual([]);
  });

  it('asks has_password one name after the other and shows the marks only when all have answered', async () => {
    const held = heldLockAnswers();
    const { bridge } = renderLanding(['Anna', 'Bertil', 'Cecilia'], { has_password: held.answer });

    await waitFor(() => expect(held.pending).toHaveLength(1));
    expect(held.pending[0].userName).toBe('Anna');
    held.pending[0].answer.resolve(false);
    await waitFor(() => expect(held.pending).toHaveLength(2));
    expect(held.pending[1].userName).toBe('Bertil');
    held.pending[1].answer.resolve(true);
    await waitFor(() => expect(held.pending).toHaveLength(3));
    expect(icons()).toEqual(['👤', '👤', '👤']);

    // a failed call counts as unprotected
    held.pending[2].answer.reject('config.json: expected value');
    await waitFor(() => expect(icons()).toEqual(['👤', '🔒', '👤']));
    expect(bridge.argsOf('has_password')).toEqual([{ userName: 'Anna' }, { userName: 'Bertil' }, { userName: 'Cecilia' }]);

    // the marks are pictures only; the protected card says so in words
    expect(screen.getAllByRole('button', { name: /Anna|Bertil|Cecilia/ }).map((card) => card.textContent)).toEqual([
      '👤Anna',
      '🔒lösenordsskyddad Bertil',
      '👤Cecilia',
    ]);
    expect(screen.getByRole('button', { name: 'lösenordsskyddad Bertil' })).toHaveClass('user-card');
    expect(document.querySelectorAll('.user-icon[aria-hidden="true"]')).toHaveLength(3);
  });

  it('drops the answers of a list that has been replaced', async () => {
    const held = heldLockAnswers();
    const { rerender, onSelectUser, onUsersChanged } = renderLanding(['Anna'], { has_password: held.answer });
    await waitFor(() => expect(held.pending).toHaveLength(1));

    rerender(<LandingPage users={['Anna', 'Bertil']} onSelectUser={onSelectUser} onUsersChanged={onUsersChanged} />);
    await waitFor(() => expect(held.pending).toHaveLength(2));
    held.pending[0].answer.resolve(true); // the old list's answer
    await act(async () => {});
    expect(icons()).toEqual(['👤', '👤']);

    held.pending[1].answer.resolve(false);
    await waitFor(() => expect(held.pending).toHaveLength(3));
    held.pending[2].answer.resolve(true);
    await waitFor(() => expect(icons()).toEqual(['👤', '🔒']));
    expect(held.pending.map((call) => call.userName)).toEqual(['Anna', 'Anna', 'Bertil']);
  });
});

describe('choosing a card', () => {
  it.each([
    ['an unprotected profile opens at once with no session password', false],
    ['a profile whose has_password call fails opens like an unprotected one', 'fail'],
  ] as const)('%s', async (_, lock) => {
    const { onSelectUser } = renderLanding(['Anna'], {
      has_password: lock === 'fail' ? failWith('Permission denied (os error 13)') : lock,
    });
    await act(async () => {});
    await userEvent.click(screen.getByRole('button', { name: /Anna/ }));
    expect(onSelectUser).toHaveBeenCalledWith('Anna');
    expect(getSessionPassword()).toBeNull();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it.each([
    ['an unprotected card chosen early opens once the lock states are in', false],
    ['a protected card chosen early asks for the password once the lock states are in', true],
  ])('%s', async (_, locked) => {
    const held = heldLockAnswers();
    const { onSelectUser } = renderLanding(['Anna'], { has_password: held.answer });
    await waitFor(() => expect(held.pending).toHaveLength(1));

    await userEvent.click(screen.getByRole('button', { name: /Anna/ }));
    expect(onSelectUser).not.toHaveBeenCalled();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();

    held.pending[0].answer.resolve(locked);
    if (locked) {
      expect(await screen.findByRole('dialog')).toHaveTextContent('Användare: Anna');
      expect(onSelectUser).not.toHaveBeenCalled();
    } else {
      await waitFor(() => expect(onSelectUser).toHaveBeenCalledWith('Anna'));
      expect(getSessionPassword()).toBeNull();
    }
  });
});

describe('the password prompt', () => {
  async function openPrompt(verify: Answer) {
    const rendered = renderLanding(['Anna'], { has_password: true, verify_user_password: verify });
    await waitFor(() => expect(icons()).toEqual(['🔒']));
    await userEvent.click(screen.getByRole('button', { name: /Anna/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Ange lösenord' });
    const field = within(dialog).getByLabelText('Lösenord');
    expect(field).toHaveAttribute('placeholder', 'Lösenord');
    expect(field).toHaveFocus();
    return { ...rendered, dialog, field };
  }

  it('opens the profile with the verified password, sent exactly as typed', async () => {
    const { bridge, onSelectUser, field } = await openPrompt(true);
    await userEvent.type(field, ' hemligt {Enter}');
    await waitFor(() => expect(onSelectUser).toHaveBeenCalledWith('Anna'));
    expect(bridge.argsOf('verify_user_password')).toEqual([{ userName: 'Anna', password: ' hemligt ' }]);
    expect(getSessionPassword()).toBe(' hemligt ');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('says "Fel lösenord" for a wrong password, empties the field and stays open', async () => {
    const { onSelectUser, dialog, field } = await openPrompt(false);
    await userEvent.type(field, 'fel');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Logga in' }));
    expect(await within(dialog).findByRole('alert')).toHaveTextContent(/^Fel lösenord$/);
    expect(within(dialog).getByRole('alert')).toHaveClass('password-error');
    expect(field).toHaveValue('');
    expect(onSelectUser).not.toHaveBeenCalled();
    expect(getSessionPassword()).toBe('left over');
  });

  it('reports a failed verification and keeps the typed text', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { onSelectUser, dialog, field } = await openPrompt(failWith('Invalid password hash'));
    await userEvent.type(field, 'hemligt{Enter}');
    expect(await within(dialog).findByText('Kunde inte verifiera lösenord')).toBeInTheDocument();
    expect(field).toHaveValue('hemligt');
    expect(consoleError).toHaveBeenCalledWith('Invalid password hash');
    expect(onSelectUser).not.toHaveBeenCalled();
  });

  it('asks for a password on Enter in an empty field without calling the command', async () => {
    const { bridge, dialog, field } = await openPrompt(true);
    expect(within(dialog).getByRole('button', { name: 'Logga in' })).toBeDisabled();
    await userEvent.type(field, '{Enter}');
    expect(within(dialog).getByText('Ange lösenord', { selector: '.password-error' })).toBeInTheDocument();
    expect(bridge.argsOf('verify_user_password')).toEqual([]);
  });

  it('reads "Verifierar..." and cannot be cancelled while the answer is outstanding', async () => {
    const answer = deferred<boolean>();
    const { container, onSelectUser, dialog, field } = await openPrompt(() => answer.promise);
    await userEvent.type(field, 'hemligt{Enter}');
    expect(within(dialog).getByRole('button', { name: 'Verifierar...' })).toBeDisabled();
    expect(within(dialog).getByRole('button', { name: 'Avbryt' })).toBeDisabled();
    await userEvent.click(container.querySelector('.modal-backdrop')!);
    expect(screen.getByRole('dialog')).toBeInTheDocument();

    answer.resolve(false);
    expect(await within(dialog).findByRole('button', { name: 'Logga in' })).toBeInTheDocument();
    expect(onSelectUser).not.toHaveBeenCalled();
  });

  it.each([['Avbryt'], ['the backdrop']])('closes on %s without a command', async (how) => {
    const { bridge, container, dialog } = await openPrompt(true);
    const before = bridge.calls.length;
    await userEvent.click(
      how === 'Avbryt' ? within(dialog).getByRole('button', { name: 'Avbryt' }) : container.querySelector('.modal-backdrop')!,
    );
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(bridge.calls.length).toBe(before);
  });
});

describe('creating a profile', () => {
  async function openDialog(answers: Record<string, Answer>) {
    const rendered = renderLanding([], answers);
    await userEvent.click(screen.getByRole('button', { name: '+ Ny användare' }));
    const dialog = screen.getByRole('dialog', { name: 'Skapa ny användare' });
    const field = within(dialog).getByRole('textbox', { name: 'Ange användarnamn' });
    expect(field).toHaveFocus();
    return { ...rendered, dialog, field };
  }

  it('writes the trimmed name without a password and opens it', async () => {
    const { bridge, onSelectUser, onUsersChanged, field } = await openDialog({
      list_users: ['Bertil'],
      write_finance_data: null,
    });
    await userEvent.type(field, '  Anna  {Enter}');
    await waitFor(() => expect(onSelectUser).toHaveBeenCalledWith('Anna'));
    expect(onUsersChanged).toHaveBeenCalledTimes(1);
    expect(getSessionPassword()).toBeNull();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    const [write] = bridge.argsOf('write_finance_data');
    expect(write).toMatchObject({ userName: 'Anna', password: null });
    expect(JSON.parse(String(write.data))).toMatchObject({ accounts: [], balances: [] });
  });

  it.each([
    ['a broken rule', 'Anna.B', {}, "Användarnamn får inte innehålla '.'"],
    ['a name taken in another letter case', 'anna', { list_users: ['ANNA'] }, "Användaren 'anna' finns redan"],
    ['a list that cannot be fetched', 'Anna', { list_users: failWith('Permission denied (os error 13)') }, 'Permission denied (os error 13)'],
  ])('refuses %s and writes nothing', async (_, typed, answers, error) => {
    const { bridge, onSelectUser, dialog, field } = await openDialog(answers);
    await userEvent.type(field, typed);
    await userEvent.click(within(dialog).getByRole('button', { name: 'Skapa' }));
    expect(await within(dialog).findByRole('alert')).toHaveTextContent(error);
    expect(within(dialog).getByRole('alert')).toHaveClass('new-user-error');
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
    expect(onSelectUser).not.toHaveBeenCalled();
  });

  it.each([
    ['the command error text', 'No space left on device (os error 28)', 'No space left on device (os error 28)'],
    ['a fallback for an empty error text', '', 'Kunde inte skapa användare'],
  ])('shows %s when the write fails and stays open', async (_, failure, shown) => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { onSelectUser, onUsersChanged, dialog, field } = await openDialog({
      list_users: [],
      write_finance_data: failWith(failure),
    });
    await userEvent.type(field, 'Anna{Enter}');
    expect(await within(dialog).findByText(shown)).toBeInTheDocument();
    expect(consoleError).toHaveBeenCalledWith('Failed to create user:', failure);
    expect(onSelectUser).not.toHaveBeenCalled();
    expect(onUsersChanged).not.toHaveBeenCalled();
  });

  it('creates once for Enter pressed twice at once, with "Skapa" disabled until the write has answered', async () => {
    const write = deferred<null>();
    const { bridge, onSelectUser, dialog, field } = await openDialog({
      list_users: ['Bertil'],
      write_finance_data: () => write.promise,
    });
    await userEvent.type(field, 'Anna');
    act(() => {
      fireEvent.keyDown(field, { key: 'Enter' });
      fireEvent.keyDown(field, { key: 'Enter' });
    });
    await waitFor(() => expect(bridge.argsOf('write_finance_data')).toHaveLength(1));
    expect(within(dialog).getByRole('button', { name: 'Skapa' })).toBeDisabled();
    await act(async () => write.resolve(null));
    expect(onSelectUser).toHaveBeenCalledTimes(1);
    expect(bridge.argsOf('list_users')).toHaveLength(1);
    expect(bridge.argsOf('write_finance_data')).toHaveLength(1);
  });

  it('keeps "Skapa" disabled for spaces only, and Enter in the empty field names the empty rule', async () => {
    const { bridge, dialog, field } = await openDialog({});
    await userEvent.type(field, '   ');
    expect(within(dialog).getByRole('button', { name: 'Skapa' })).toBeDisabled();
    await userEvent.clear(field);
    await userEvent.type(field, '{Enter}');
    expect(within(dialog).getByText('Användarnamn får inte vara tomt')).toBeInTheDocument();
    expect(bridge.calls).toEqual([]);
  });

  it.each([['Avbryt'], ['the backdrop']])('keeps the typed text and error after closing with %s', async (how) => {
    const { container, dialog, field } = await openDialog({});
    await userEvent.type(field, 'con{Enter}');
    await userEvent.click(
      how === 'Avbryt' ? within(dialog).getByRole('button', { name: 'Avbryt' }) : container.querySelector('.modal-backdrop')!,
    );
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: '+ Ny användare' }));
    const reopened = screen.getByRole('dialog');
    expect(within(reopened).getByPlaceholderText('Ange användarnamn')).toHaveValue('con');
    expect(within(reopened).getByText('Detta användarnamn är reserverat och kan inte användas')).toBeInTheDocument();
  });
});

describe('"Ladda demo"', () => {
  it('loads and opens the demonstration profile without a password', async () => {
    const { bridge, onSelectUser, onUsersChanged } = renderLanding([], { load_demo_user: null });
    await userEvent.click(screen.getByRole('button', { name: 'Ladda demo' }));
    await waitFor(() => expect(onSelectUser).toHaveBeenCalledWith('demo'));
    expect(onUsersChanged).toHaveBeenCalledTimes(1);
    expect(getSessionPassword()).toBeNull();
    expect(bridge.calls.map((call) => call.name)).toEqual(['load_demo_user']);
  });

  it('loads once for two clicks, its button disabled until the command has answered', async () => {
    const load = deferred<null>();
    const { bridge, onSelectUser } = renderLanding([], { load_demo_user: () => load.promise });
    const button = screen.getByRole('button', { name: 'Ladda demo' });
    act(() => {
      button.click();
      button.click();
    });
    expect(button).toBeDisabled();
    await act(async () => load.resolve(null));
    expect(bridge.argsOf('load_demo_user')).toHaveLength(1);
    expect(onSelectUser).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['Disk full', 'Kunde inte ladda demo-användare: Disk full'],
    ['', 'Kunde inte ladda demo-användare'],
  ])('reports a failure (%j) with its reason and stays on the landing page', async (reason, shown) => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    const { onSelectUser, onUsersChanged } = renderLanding([], { load_demo_user: failWith(reason) });
    await userEvent.click(screen.getByRole('button', { name: 'Ladda demo' }));
    await waitFor(() => expect(alert).toHaveBeenCalledWith(shown));
    expect(consoleError).toHaveBeenCalledWith('Failed to load demo user:', reason);
    expect(onSelectUser).not.toHaveBeenCalled();
    expect(onUsersChanged).not.toHaveBeenCalled();
    expect(getSessionPassword()).toBe('left over');
  });
});
