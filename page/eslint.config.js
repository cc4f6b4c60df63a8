// The page's lint: TypeScript's recommended rules, the rules of hooks, promises that are
// awaited or handled (typed linting) and the boundaries between the page's layers, over src/.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/'] },
  {
    files: ['src/**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    plugins: { 'react-hooks': reactHooks },
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      // a leading underscore marks a value left out on purpose
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      // a promise nobody awaits loses its failure; `void` marks one left on purpose
      '@typescript-eslint/no-floating-promises': 'error',
    },
  },
  {
    // Views and shared components reach the native side through the services, never the bridge.
    files: ['src/views/**/*.{ts,tsx}', 'src/components/**/*.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: ['**/services/bridge', '**/services/bridge.*'],
              message: 'Views and components call the native side through a service, not the bridge.',
            },
          ],
        },
      ],
    },
  },
  {
    // lib/ is pure logic: no React, no services.
    files: ['src/lib/**/*.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            { group: ['react', 'react/*', 'react-dom', 'react-dom/*'], message: 'lib/ is pure logic and never imports React.' },
            { group: ['**/services', '**/services/*'], message: 'lib/ is pure logic and never reaches the services.' },
          ],
        },
      ],
    },
  },
);
