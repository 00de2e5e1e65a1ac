// Keeps the ui library non-empty while its folders are.
