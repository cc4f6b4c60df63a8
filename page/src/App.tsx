export default function App() {
  return <main className="app">Ficklunden</main>;
}
