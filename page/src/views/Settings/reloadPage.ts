// Loads the whole page again: it starts at the landing page, without a session password.
export function reloadPage(): void {
  window.location.reload();
}
