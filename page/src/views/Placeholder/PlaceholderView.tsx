import type { ViewKey } from '../../App';

interface PlaceholderViewProps {
  title: string;
  // what the frame hands the view this stands for; used once that view is built
  onNavigate?: (view: ViewKey) => void;
  onLogout?: () => void;
}

// Stands in the main area for a view that is not built yet.
export function PlaceholderView({ title }: PlaceholderViewProps) {
  return (
    <div className="placeholder-view">
      <h1>{title}</h1>
    </div>
  );
}
