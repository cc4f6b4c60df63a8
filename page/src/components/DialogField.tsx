import { useId, type ReactNode } from 'react';
import clsx from 'clsx';

interface DialogFieldProps {
  type: 'text' | 'password';
  // shown above the field; without it the placeholder is the field's name
  label?: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
  // Enter runs the dialog's action, whatever state its button is in
  onEnter?: () => void;
  // the field that takes the focus when the dialog opens
  autoFocus?: boolean;
  // of the block, beside dialog-section
  className?: string;
  inputClassName?: string;
  // below the field, such as its error text
  children?: ReactNode;
}

// A field of a dialog in its dialog-section block.
export function DialogField({
  type,
  label,
  placeholder,
  value,
  onChange,
  onEnter,
  autoFocus = false,
  className,
  inputClassName,
  children,
}: DialogFieldProps) {
  const id = useId();
  return (
    <div className={clsx('dialog-section', className)}>
      {label !== undefined && <label htmlFor={id}>{label}</label>}
      <input
        id={id}
        type={type}
        className={inputClassName}
        placeholder={placeholder}
        aria-label={label === undefined ? placeholder : undefined}
        value={value}
        data-autofocus={autoFocus || undefined}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') onEnter?.();
        }}
      />
      {children}
    </div>
  );
}
