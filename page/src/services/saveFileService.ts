// The shell's save dialog and text-file writing. The shell writes only to a path its dialog
// answered in this session, so the two go together.
import { invokeCommand } from './bridge';

export interface FileFilter {
  name: string;
  // without the dot
  extensions: string[];
}

// Asks for a path, starting from the offered file name, and writes the text there whole.
// Answers false when the user cancelled: nothing was written.
export async function saveTextFileAs(defaultPath: string, filter: FileFilter, contents: string): Promise<boolean> {
  const path = await invokeCommand<string | null>('plugin:dialog|save', { defaultPath, filters: [filter] });
  if (!path) return false;
  await invokeCommand('plugin:fs|write_text_file', { path, contents });
  return true;
}
