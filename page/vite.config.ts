import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    // The program embeds every file of the build; nothing is inlined as a data address.
    assetsInlineLimit: 0,
    rolldownOptions: {
      output: {
        // The first script is assets/index-<hash>.js and each view a chunk of its own; the
        // bundler puts the charts library into the chunk shared by the views that draw
        // charts, which is named for it here.
        chunkFileNames: (chunk) =>
          !chunk.isDynamicEntry && chunk.moduleIds.some((id) => /node_modules[\\/]recharts[\\/]/.test(id))
            ? 'assets/charts-[hash].js'
            : 'assets/[name]-[hash].js',
      },
    },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    setupFiles: ['./src/test-setup.ts'],
  },
});
