// The maker's brand and the program's title, shown in the sidebar and on the landing page.
export const BRAND_NAME = 'Quorvik';
export const APP_TITLE = 'Skrillo';
