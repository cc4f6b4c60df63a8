// What still throws while a view or a dialog is drawn ends here instead of blanking the whole
// window: the frame (sidebar, "Logga ut") stays, the area shows the error and "Försök igen"
// mounts its content afresh. Errors of a view's timers and promises are brought here through
// useErrorReport.
import { Component, createContext, useContext, type ErrorInfo, type ReactNode } from 'react';
import { errorText } from '../lib/errorText';
import { shownText } from '../lib/fields';

export const VIEW_FAILED = 'Vyn kunde inte visas.';
export const TRY_AGAIN = 'Försök igen';

interface ErrorBoundaryProps {
  children: ReactNode;
  // the class of the box shown in place of the content
  className?: string;
}

interface ErrorBoundaryState {
  error: { value: unknown } | null;
  // a new key on each try mounts the content afresh
  attempt: number;
}

type Report = (error: unknown) => void;

// Outside every boundary (the landing page) an error of a timer or a promise is logged only.
const logOnly: Report = (error) => console.error('An error outside the views:', error);
const ReportContext = createContext<Report>(logOnly);

export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  state: ErrorBoundaryState = { error: null, attempt: 0 };

  // An error that was not thrown while drawing: logged, and shown as if it had been.
  private readonly report: Report = (error) => {
    console.error('The view could not be shown:', error, '');
    this.setState({ error: { value: error } });
  };

  static getDerivedStateFromError(error: unknown): Partial<ErrorBoundaryState> {
    return { error: { value: error } };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('The view could not be shown:', error, info.componentStack ?? '');
  }

  private readonly retry = () => this.setState(({ attempt }) => ({ error: null, attempt: attempt + 1 }));

  render() {
    const { error, attempt } = this.state;
    if (error !== null) {
      const message = shownText(errorText(error.value), 500);
      return (
        <div className={this.props.className ?? 'view-error'} role="alert">
          <p className="view-error-title">{VIEW_FAILED}</p>
          {message !== '' && <p className="view-error-message">{message}</p>}
          <button type="button" className="view-error-retry" onClick={this.retry}>
            {TRY_AGAIN}
          </button>
        </div>
      );
    }
    return (
      <ReportContext.Provider value={this.report}>
        <ErrorBoundaryContent key={attempt}>{this.props.children}</ErrorBoundaryContent>
      </ReportContext.Provider>
    );
  }
}

function ErrorBoundaryContent({ children }: { children: ReactNode }) {
  return children;
}

// A function that hands an error of a timer or a promise to the nearest error boundary, as if
// it had been thrown while drawing.
export function useErrorReport(): Report {
  return useContext(ReportContext);
}
