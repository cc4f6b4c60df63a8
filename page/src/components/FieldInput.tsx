interface FieldInputProps {
  type: 'text' | 'password';
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
  // Enter runs the dialog's action, whatever state its button is in
  onEnter: () => void;
}

// The one field of a small dialog: it takes the focus when the dialog opens.
export function FieldInput({ type, placeholder, value, onChange, onEnter }: FieldInputProps) {
  return (
    <input
      type={type}
      placeholder={placeholder}
      value={value}
      autoFocus
      onChange={(event) => onChange(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') onEnter();
      }}
    />
  );
}
