// Keeps the render library non-empty while its folders are.
