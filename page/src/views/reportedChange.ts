// How a view runs one change whose failure the user and the console are told of.

export interface ChangeFailure {
  consoleLabel: string;
  // the alert's text for the error; null: the console only
  alertText: ((error: unknown) => string) | null;
}

// Runs one change; a failure is logged, shown where its failure says so, and answers false.
export async function changedOrReported(change: () => Promise<void>, failure: ChangeFailure): Promise<boolean> {
  try {
    await change();
    return true;
  } catch (error) {
    console.error(failure.consoleLabel, error);
    if (failure.alertText !== null) alert(failure.alertText(error));
    return false;
  }
}
