// An error text, announced when it appears; nothing while it is empty.
export function AlertText({ className, text }: { className: string; text: string }) {
  return text === '' ? null : (
    <div className={className} role="alert">
      {text}
    </div>
  );
}
