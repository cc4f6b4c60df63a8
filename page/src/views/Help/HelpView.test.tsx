import { describe, expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import { HelpView } from './HelpView';

const text = (element: Element) => (element.textContent ?? '').replace(/\s+/g, ' ').trim();

function renderHelp() {
  const { container } = render(<HelpView />);
  const sections = [...container.querySelectorAll('.help > .help-section')];
  return { container, sections };
}

describe('HelpView', () => {
  it('has the heading and the six sections in order', () => {
    const { sections } = renderHelp();
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Hjälp');
    expect(sections.map((section) => text(section.querySelector(':scope > h2')!))).toEqual([
      'Kom igång',
      'Säkerhet och datalagring',
      'Syfte',
      'Månadsrutin',
      'Värdepapper',
      'Snabbtangenter (Översikt-tabellen)',
    ]);
  });

  it('shows both goals with their questions, texts and steps', () => {
    const { sections } = renderHelp();
    const goals = [...sections[0].querySelectorAll('.goal-section')];
    expect(text(sections[0].querySelector(':scope > p')!)).toBe(
      'Välj det mål som passar dig bäst för att komma igång med appen.',
    );
    expect(
      goals.map((goal) => ({
        heading: text(goal.querySelector('h3')!),
        question: text(goal.querySelector('.goal-question')!),
        paragraph: text(goal.querySelector('p:not(.goal-question)')!),
        steps: [...goal.querySelectorAll('ol > li')].map(text),
      })),
    ).toEqual([
      {
        heading: 'Mål 1: Få koll på din ekonomi',
        question: '"Blir jag rikare eller fattigare över tid?"',
        paragraph:
          'Följ din totala "förmögenhet" (tillgångar minus skulder) månad för månad för att se den långsiktiga trenden.',
        steps: [
          'Gå till Konton och lägg till dina bankkonton (lönekonto, sparkonto, ISK, etc.) samt eventuella skulder (bolån, studielån, billån)',
          'Den 5:e varje månad: Logga in på din internetbank och notera saldot för varje konto',
          'Gå till Översikt och fyll i månadens saldon i tabellen',
          'Följ din förmögenhetsutveckling över tid i diagrammet',
        ],
      },
      {
        heading: 'Mål 2: Analysera dina utgifter',
        question: '"Vart tar mina pengar vägen?"',
        paragraph: 'Importera och kategorisera dina transaktioner för att se exakt var pengarna går varje månad.',
        steps: [
          'Logga in på din internetbank',
          'Exportera dina transaktioner för den period du vill analysera (välj CSV- eller Excel-format)',
          'Gå till Transaktioner och klicka på Importera',
          'Klistra in transaktionerna och välj rätt konto',
          'Kategorisera varje transaktion (appen föreslår kategorier baserat på tidigare val)',
          'Gå till Sammanfattning-fliken för att se var pengarna går',
        ],
      },
    ]);
  });

  it('shows the texts of the other sections', () => {
    const { sections } = renderHelp();
    const paragraphs = (section: Element) => [...section.querySelectorAll(':scope > p')].map(text);
    const items = (section: Element) => [...section.querySelectorAll(':scope > ul > li')].map(text);
    expect(paragraphs(sections[1])).toEqual([
      'All din data lagras lokalt på din dator – ingen information skickas till molnet eller externa servrar. Detta innebär att du har full kontroll över din ekonomiska information.',
      'För att se exakt var dina datafiler ligger, gå till Inställningar i sidomenyn. Där visas sökvägen till dina datafiler. Du kan använda denna information för att:',
    ]);
    expect(items(sections[1])).toEqual([
      'Säkerhetskopiera dina data manuellt',
      'Flytta data mellan datorer',
      'Återställa data från en säkerhetskopia',
    ]);
    expect(paragraphs(sections[2])).toEqual([
      'Syftet med denna app är att ge dig en överblick över din ekonomi, för att se om du blir rikare eller fattigare över tid.',
    ]);
    expect(paragraphs(sections[3])).toEqual([
      'Den 5:e varje månad kontrollerar du saldot på alla dina konton och för in det i appen. Du kan sedan se trenden för din förmögenhet (tillgångar - skulder).',
    ]);
    expect(paragraphs(sections[4])).toEqual([
      'På grund av fluktuationer i aktiekurser bör saldot på värdepapperskonton endast registreras en gång per år (5 februari). Övriga månader används föregående månads saldo, men justerat för eventuella insättningar eller uttag som gjorts.',
    ]);
    expect(items(sections[5])).toEqual([
      'Dubbelklick - Redigera cell',
      'Enter - Spara och stäng',
      'Tab - Spara och gå till nästa cell',
      'Shift+Tab - Spara och gå till föregående cell',
      'Escape - Avbryt utan att spara',
    ]);
  });

  it('marks exactly the bold words as strong', () => {
    const { container } = renderHelp();
    expect([...container.querySelectorAll('strong')].map(text)).toEqual([
      'Konton',
      'Översikt',
      'Transaktioner',
      'Importera',
      'Sammanfattning',
      'Inställningar',
      'Dubbelklick',
      'Enter',
      'Tab',
      'Shift+Tab',
      'Escape',
    ]);
  });
});
