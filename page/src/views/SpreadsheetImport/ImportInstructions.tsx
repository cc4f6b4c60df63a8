const exampleLines = (decimal: string, separator: string) =>
  [
    ['Datum', 'Sparkonto', 'Lönekonto', 'Bolån'],
    ['2025-10-05', '50000', '12500', '1500000'],
    ['2025-11-05', `52000${decimal}50`, '13000', '1495000'],
  ]
    .map((cells) => cells.join(separator))
    .join('\n');

export function ImportInstructions() {
  return (
    <div className="import-instructions">
      <h3>Instruktioner</h3>
      <p>Klistra in data från Excel eller Google Sheets (TSV eller CSV):</p>
      <ul>
        <li>Första raden: "Datum", sedan respektive kontonamn</li>
        <li>Följande rader: Datum (yyyy-mm-dd), sedan saldot för varje konto</li>
        <li>
          <strong>TSV</strong> (tab-separerad): Använd komma eller punkt som decimaltecken
        </li>
        <li>
          <strong>CSV</strong> (komma-separerad): Använd endast punkt som decimaltecken
        </li>
      </ul>
      <p>
        <strong>Exempel TSV (tab-separerad):</strong>
      </p>
      <pre className="import-example">{exampleLines(',', '\t')}</pre>
      <p>
        <strong>Exempel CSV (komma-separerad):</strong>
      </p>
      <pre className="import-example">{exampleLines('.', ',')}</pre>
    </div>
  );
}
