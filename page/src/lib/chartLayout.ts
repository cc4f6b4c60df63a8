// The room the line charts keep for their axis labels, so that none is cut or touches another.

// Above the plot: the half of the top value tick's label that stands over its grid line.
export const LINE_CHART_MARGIN = { top: 12, right: 5, bottom: 5, left: 5 };

// Below the plot: the category labels, clear of the lowest value tick's label beside them.
export const CATEGORY_TICK_MARGIN = 8;
