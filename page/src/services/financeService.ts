// The session, the finance document, and the profile commands that go with the documents.
import { invokeCommand } from './bridge';
import type { Account, FinanceData, Snapshot } from '../lib/documents';
import {
  bareFinanceDocumentText,
  financeDocumentText,
  readFinanceContent,
  type FinanceDocument,
  type OtherMembers,
} from '../lib/documentText';
import { idOf, sameUsableId, shownRecords } from '../lib/fields';
import {
  firstSnapshotDates,
  withAccount,
  withoutAccount,
  withoutSnapshot,
  withSnapshot,
  withSnapshotReplaced,
} from '../lib/financeRules';
import { createSerialQueue } from '../lib/serialQueue';

const CURRENT_USER_KEY = 'currentUser';

// Kept in memory only: gone after a reload, never stored.
let sessionPassword: string | null = null;

// Names whose profile was deleted or renamed. The native side brings a profile into being with
// its first document write, so a save still queued for such a name would make a new, unprotected
// profile of it: those are refused here instead.
const endedProfiles = new Set<string>();

// The stored name as it is; empty text when nothing is stored. The frame and the
// settings view show this, while documents use getCurrentUser.
export function getStoredUser(): string {
  return localStorage.getItem(CURRENT_USER_KEY) ?? '';
}

export function getCurrentUser(): string {
  return getStoredUser() || 'default';
}

// Opening a profile under a name starts afresh, also where that name was deleted or renamed before.
export function setCurrentUser(name: string): void {
  localStorage.setItem(CURRENT_USER_KEY, name);
  endedProfiles.delete(name);
}

export function setSessionPassword(password: string | null): void {
  sessionPassword = password;
}

export function clearSessionPassword(): void {
  sessionPassword = null;
}

export function getSessionPassword(): string | null {
  return sessionPassword;
}

export function hasPassword(userName: string): Promise<boolean> {
  return invokeCommand<boolean>('has_password', { userName });
}

export function listUsers(): Promise<string[]> {
  return invokeCommand<string[]>('list_users');
}

// The profile and password one document operation works with from start to end.
export interface DocumentAccess {
  userName: string;
  password: string | null;
}

const documentQueue = createSerialQueue();

export function profileEndedError(userName: string): string {
  return `Användaren '${userName}' finns inte längre`;
}

// Document operations of one profile run one after another, so that two changes started together
// never read the same document and lose one of them.
function runQueued<T>(access: DocumentAccess, operation: (access: DocumentAccess) => Promise<T>): Promise<T> {
  return documentQueue(access.userName, () =>
    endedProfiles.has(access.userName) ? Promise.reject(profileEndedError(access.userName)) : operation(access),
  );
}

// Deleting and renaming wait for the document operations queued before them, so that none of
// those writes after the profile has gone from under its name.
export function deleteUser(userName: string): Promise<void> {
  return documentQueue(userName, async () => {
    await invokeCommand('delete_user', { userName });
    endedProfiles.add(userName);
  });
}

export function renameUser(oldName: string, newName: string): Promise<void> {
  return documentQueue(oldName, async () => {
    await invokeCommand('rename_user', { oldName, newName });
    endedProfiles.add(oldName);
    endedProfiles.delete(newName);
  });
}

// Runs an operation on the current profile with the session password, both as they are now.
export function runDocumentOperation<T>(operation: (access: DocumentAccess) => Promise<T>): Promise<T> {
  return runQueued({ userName: getCurrentUser(), password: sessionPassword }, operation);
}

// The document as it is stored: its lists with every entry, and the members the page does not know.
async function readFinanceDocumentOf(access: DocumentAccess): Promise<FinanceDocument> {
  const text = await invokeCommand<string>('read_finance_data', {
    userName: access.userName,
    password: access.password,
  });
  return readFinanceContent(text);
}

export async function readFinanceData(access: DocumentAccess): Promise<FinanceData> {
  return (await readFinanceDocumentOf(access)).data;
}

// What the views show: the lists' records, without entries of any other shape (null, numbers).
// The records are those read; every change reads the stored lists afresh, entries and all.
export function shownFinanceData(data: FinanceData): FinanceData {
  return { accounts: shownRecords(data.accounts), balances: data.balances, snapshots: shownRecords(data.snapshots) };
}

// A change naming a record by an id that names none (absent, empty) fails before any read.
export function requireUsableId(id: string, message: string): void {
  if (idOf({ id }) === undefined) throw new Error(message);
}

async function writeFinanceText(access: DocumentAccess, text: string): Promise<void> {
  await invokeCommand('write_finance_data', { userName: access.userName, data: text, password: access.password });
}

// Read, change in memory, write back whole, as one operation on the current profile; a failed
// read or change writes nothing. Members of the content that the page does not know are
// written back as they were read. Answers what the write answers.
export function changeDocument<T, Written = void>(
  read: (access: DocumentAccess) => Promise<{ data: T; others: OtherMembers }>,
  write: (access: DocumentAccess, data: T, others: OtherMembers) => Promise<Written>,
  change: (data: T) => T,
): Promise<Written> {
  return runDocumentOperation(async (access) => {
    const { data, others } = await read(access);
    return write(access, change(data), others);
  });
}

const writeFinanceData = (access: DocumentAccess, data: FinanceData, others: OtherMembers = {}) =>
  writeFinanceText(access, financeDocumentText(data, others));

function changeFinanceData(change: (data: FinanceData) => FinanceData): Promise<void> {
  return changeDocument(readFinanceDocumentOf, writeFinanceData, change);
}

// The text written is what a read right after would answer, so this write answers the
// document as the views show it from that text.
async function writeShownFinanceData(access: DocumentAccess, data: FinanceData, others: OtherMembers) {
  const text = financeDocumentText(data, others);
  await writeFinanceText(access, text);
  return shownFinanceData(readFinanceContent(text).data);
}

// For the overview's changes of its rows, which show their result without reading it again.
function changeShownFinanceData(change: (data: FinanceData) => FinanceData): Promise<FinanceData> {
  return changeDocument(readFinanceDocumentOf, writeShownFinanceData, change);
}

export function loadFinanceData(): Promise<FinanceData> {
  return runDocumentOperation(async (access) => shownFinanceData(await readFinanceData(access)));
}

// The stored document whole, for a backup of what is stored.
export function loadStoredFinanceDocument(): Promise<FinanceDocument> {
  return runDocumentOperation(readFinanceDocumentOf);
}

export function saveFinanceData(data: FinanceData): Promise<void> {
  return runDocumentOperation((access) => writeFinanceData(access, data));
}

export function saveAccount(account: Account): Promise<void> {
  return changeFinanceData((data) => withAccount(data, account));
}

export async function deleteAccount(accountId: string): Promise<void> {
  requireUsableId(accountId, 'Account not found');
  return changeFinanceData((data) => withoutAccount(data, accountId));
}

export function saveSnapshot(snapshot: Snapshot): Promise<FinanceData> {
  return changeShownFinanceData((data) => withSnapshot(data, snapshot));
}

export function updateSnapshot(snapshot: Snapshot): Promise<void> {
  return changeFinanceData((data) => withSnapshotReplaced(data, snapshot));
}

// Changes the stored snapshot with this id as it is when the change runs, so that changes
// queued one after another each build on the one before; fails with "Snapshot not found".
export function updateSnapshotWith(snapshotId: string, change: (snapshot: Snapshot) => Snapshot): Promise<FinanceData> {
  return changeShownFinanceData((data) => {
    const stored = data.snapshots.find((snapshot) => sameUsableId(snapshot, { id: snapshotId }));
    if (!stored) throw new Error('Snapshot not found');
    return withSnapshotReplaced(data, change(stored));
  });
}

export async function deleteSnapshot(snapshotId: string): Promise<FinanceData> {
  requireUsableId(snapshotId, 'Snapshot not found');
  return changeShownFinanceData((data) => withoutSnapshot(data, snapshotId));
}

// The first document of a new profile: three empty snapshots, written without envelope and password.
export function createUserData(userName: string): Promise<void> {
  const snapshots = firstSnapshotDates(new Date()).map((date) => ({ id: crypto.randomUUID(), date, balances: [] }));
  const text = bareFinanceDocumentText({ accounts: [], balances: [], snapshots });
  endedProfiles.delete(userName);
  return runQueued({ userName, password: null }, (access) => writeFinanceText(access, text));
}

// For a change computed from the document as it is stored at that moment, such as an import
// merged into the snapshots: the read and the write run as one queued operation.
export { changeFinanceData };
