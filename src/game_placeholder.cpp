// Keeps the game library non-empty until its first unit lands.
