import './help.css';

export function HelpView() {
  return (
    <div className="help">
      <h1>Hjälp</h1>

      <section className="help-section">
        <h2>Kom igång</h2>
        <p>Välj det mål som passar dig bäst för att komma igång med appen.</p>

        <div className="goal-section">
          <h3>Mål 1: Få koll på din ekonomi</h3>
          <p className="goal-question">"Blir jag rikare eller fattigare över tid?"</p>
          <p>
            Följ din totala "förmögenhet" (tillgångar minus skulder) månad för månad för att se den långsiktiga
            trenden.
          </p>
          <ol>
            <li>
              Gå till <strong>Konton</strong> och lägg till dina bankkonton (lönekonto, sparkonto, ISK, etc.) samt
              eventuella skulder (bolån, studielån, billån)
            </li>
            <li>Den 5:e varje månad: Logga in på din internetbank och notera saldot för varje konto</li>
            <li>
              Gå till <strong>Översikt</strong> och fyll i månadens saldon i tabellen
            </li>
            <li>Följ din förmögenhetsutveckling över tid i diagrammet</li>
          </ol>
        </div>

        <div className="goal-section">
          <h3>Mål 2: Analysera dina utgifter</h3>
          <p className="goal-question">"Vart tar mina pengar vägen?"</p>
          <p>Importera och kategorisera dina transaktioner för att se exakt var pengarna går varje månad.</p>
          <ol>
            <li>Logga in på din internetbank</li>
            <li>Exportera dina transaktioner för den period du vill analysera (välj CSV- eller Excel-format)</li>
            <li>
              Gå till <strong>Transaktioner</strong> och klicka på <strong>Importera</strong>
            </li>
            <li>Klistra in transaktionerna och välj rätt konto</li>
            <li>Kategorisera varje transaktion (appen föreslår kategorier baserat på tidigare val)</li>
            <li>
              Gå till <strong>Sammanfattning</strong>-fliken för att se var pengarna går
            </li>
          </ol>
        </div>
      </section>

      <section className="help-section">
        <h2>Säkerhet och datalagring</h2>
        <p>
          All din data lagras lokalt på din dator – ingen information skickas till molnet eller externa servrar.
          Detta innebär att du har full kontroll över din ekonomiska information.
        </p>
        <p>
          För att se exakt var dina datafiler ligger, gå till <strong>Inställningar</strong> i sidomenyn. Där visas
          sökvägen till dina datafiler. Du kan använda denna information för att:
        </p>
        <ul>
          <li>Säkerhetskopiera dina data manuellt</li>
          <li>Flytta data mellan datorer</li>
          <li>Återställa data från en säkerhetskopia</li>
        </ul>
      </section>

      <section className="help-section">
        <h2>Syfte</h2>
        <p>
          Syftet med denna app är att ge dig en överblick över din ekonomi, för att se om du blir rikare eller
          fattigare över tid.
        </p>
      </section>

      <section className="help-section">
        <h2>Månadsrutin</h2>
        <p>
          Den 5:e varje månad kontrollerar du saldot på alla dina konton och för in det i appen. Du kan sedan se
          trenden för din förmögenhet (tillgångar - skulder).
        </p>
      </section>

      <section className="help-section">
        <h2>Värdepapper</h2>
        <p>
          På grund av fluktuationer i aktiekurser bör saldot på värdepapperskonton endast registreras en gång per år
          (5 februari). Övriga månader används föregående månads saldo, men justerat för eventuella insättningar
          eller uttag som gjorts.
        </p>
      </section>

      <section className="help-section">
        <h2>Snabbtangenter (Översikt-tabellen)</h2>
        <ul>
          <li>
            <strong>Dubbelklick</strong> - Redigera cell
          </li>
          <li>
            <strong>Enter</strong> - Spara och stäng
          </li>
          <li>
            <strong>Tab</strong> - Spara och gå till nästa cell
          </li>
          <li>
            <strong>Shift+Tab</strong> - Spara och gå till föregående cell
          </li>
          <li>
            <strong>Escape</strong> - Avbryt utan att spara
          </li>
        </ul>
      </section>
    </div>
  );
}
