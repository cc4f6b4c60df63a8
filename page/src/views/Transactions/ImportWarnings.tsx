import { SHOWN_MESSAGES, moreMessagesText } from '../../lib/bankImportPreview';

export function ImportWarnings({ messages }: { messages: readonly string[] }) {
  const more = moreMessagesText(messages.length);
  return (
    <div className="import-error" role="alert">
      <strong>Varningar:</strong>
      <ul>
        {messages.slice(0, SHOWN_MESSAGES).map((message, index) => (
          <li key={index}>{message}</li>
        ))}
        {more && <li>{more}</li>}
      </ul>
    </div>
  );
}
