import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import App from './App';
import { exposeServicesToAutomation } from './services/automationHooks';
import './styles/global.css';

exposeServicesToAutomation();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
