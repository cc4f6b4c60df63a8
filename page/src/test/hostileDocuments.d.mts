// Types of the table of hostile documents in hostileDocuments.mjs.
export interface HostileDocument {
  name: string;
  finance: Record<string, unknown>;
  transactions: Record<string, unknown>;
  shows: {
    accounts: string[];
    hiddenAccounts: number;
    overviewRows: number;
    netWorth: number;
    transactions: string[];
    income: number;
    expense: number;
  };
}

export function hostileDocuments(month: string, longText?: number): HostileDocument[];
export const NEVER_SHOWN: string[];
export function documentText(content: unknown): string;
export function untouchedTexts(content: Record<string, unknown>): string[];
export function lostTexts(content: Record<string, unknown>, storedText: string): string[];
