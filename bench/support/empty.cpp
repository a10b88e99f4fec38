// Keeps the bench support library non-empty while it holds headers only.
