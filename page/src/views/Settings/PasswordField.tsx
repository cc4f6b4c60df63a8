import { useId } from 'react';

interface PasswordFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  autoFocus?: boolean;
  onEnter?: () => void;
}

// A labelled password field, styled as every dialog field; its placeholder repeats the label.
export function PasswordField({ label, value, onChange, autoFocus, onEnter }: PasswordFieldProps) {
  const id = useId();
  return (
    <div className="form-group dialog-section">
      <label htmlFor={id}>{label}</label>
      <input
        id={id}
        type="password"
        placeholder={label}
        value={value}
        autoFocus={autoFocus}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') onEnter?.();
        }}
      />
    </div>
  );
}
