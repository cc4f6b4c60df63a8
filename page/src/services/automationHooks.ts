// End-to-end tests drive the services in the real program; the hook exists only in a
// web view that WebDriver controls.
import * as financeService from './financeService';
import * as transactionService from './transactionService';

export function exposeServicesToAutomation(): void {
  if (navigator.webdriver) {
    Object.assign(window, { __fickelServices: { financeService, transactionService } });
  }
}
