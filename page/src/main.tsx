import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
// the base style first, so that the views' own sheets come after it
import './styles/global.css';
import App from './App';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
